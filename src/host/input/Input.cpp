/*
 * Turns queued key events into per-frame held, down and up bits: feeders add their events first,
 * then the queue is applied in order.
 */
#include "host/input/Input.h"

#include <algorithm>

namespace host {

RW_REGISTER_MODULE(Input);

void Input::TapKey(Key key) {
    PressKey(key);
    _afterNextPoll.push_back({key, false});
}

int Input::AddFeeder(Feeder feeder) {
    _feeders.emplace_back(_nextFeederId, std::move(feeder));
    return _nextFeederId++;
}

void Input::RemoveFeeder(int id) {
    std::erase_if(_feeders, [id](const auto& f) { return f.first == id; });
}

void Input::PollInput() {
    _down.reset();
    _up.reset();
    // A feeder may remove itself (a finished timeline), so run over a copy.
    auto feeders = _feeders;
    for (auto& [id, feed] : feeders) feed(*this);

    auto events = std::move(_queue);
    _queue.clear();
    for (const KeyEvent& e : events) {
        std::size_t i = Index(e.key);
        if (e.key == Key::None || i >= kKeyCount) continue;
        // Only a change of state sets an edge bit; a press and release in one poll set both down
        // and up, leaving held clear.
        if (e.down && !_held.test(i)) {
            _held.set(i);
            _down.set(i);
        } else if (!e.down && _held.test(i)) {
            _held.reset(i);
            _up.set(i);
        }
    }
    // Appended after the loop, so a tap's release applies one poll after its press.
    _queue.insert(_queue.end(), _afterNextPoll.begin(), _afterNextPoll.end());
    _afterNextPoll.clear();
}

}  // namespace host
