#pragma once

#include <bitset>
#include <cstddef>
#include <functional>
#include <vector>

#include "host/core/WorldModule.h"
#include "host/input/Key.h"

namespace host {

/// The world's keyboard state. Presses and releases are fed in (by an input script, the
/// autopilot or a window) and take effect at the input phase of the frame, so every component
/// sees the same state for the whole of a frame's Update and LateUpdate.
class Input final : public WorldModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Input;
    using Feeder = std::function<void(Input&)>;

    explicit Input(World& world) : WorldModule(world) {}

    /// True during the frame in which `key` went down.
    bool GetKeyDown(Key key) const { return _down.test(Index(key)); }
    /// True during the frame in which `key` went up.
    bool GetKeyUp(Key key) const { return _up.test(Index(key)); }
    /// True while `key` is held.
    bool GetKey(Key key) const { return _held.test(Index(key)); }
    bool AnyKeyDown() const { return _down.any(); }

    /// Queues a press of `key` for the next input phase (this frame's, if it has not run yet).
    /// Pressing a held key again does nothing.
    void PressKey(Key key) { _queue.push_back({key, true}); }
    void ReleaseKey(Key key) { _queue.push_back({key, false}); }
    /// A press now and its release one frame later.
    void TapKey(Key key);

    /// Adds a callback run at the start of every input phase, before queued events apply; input
    /// timelines use it to feed the events due in that frame. Returns an id for RemoveFeeder.
    int AddFeeder(Feeder feeder);
    void RemoveFeeder(int id);

    void PollInput() override;

private:
    struct KeyEvent {
        Key key;
        bool down;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
    std::bitset<kKeyCount> _held;
    std::bitset<kKeyCount> _down;
    std::bitset<kKeyCount> _up;
    std::vector<KeyEvent> _queue;
    std::vector<KeyEvent> _afterNextPoll;
    std::vector<std::pair<int, Feeder>> _feeders;
    int _nextFeederId = 1;
};

}  // namespace host
