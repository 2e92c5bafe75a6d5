/*
 * Plays held tweens and callbacks from one playhead, kept in _pass, _pos and _fresh. Evaluate
 * turns a position into a loop and an eased target time, plays through the passes in between, then
 * moves within the current one. MoveTo picks a sweep by direction, and a sweep places tweens
 * before it fires cues. A cue can kill the sequence, so the sweeps and the pass loop test killed
 * before going on.
 */
#include "host/tween/SequenceCore.h"

#include <algorithm>

namespace host::detail {
namespace {

// Passes beyond this many in one update are skipped (an even number, so a yoyo keeps its
// direction); only the callbacks of the skipped passes are lost.
constexpr int kMaxPassesPerUpdate = 4;

}  // namespace

bool SequenceCore::CanHold(const TweenCore& child) const {
    if (started || &child == this || child.started || child.killed || child.parent) return false;
    if (child.manager != manager) return false;
    // Holding one of its own ancestors would make a cycle, and the walks through children and
    // parents would not end.
    for (const TweenCore* p = parent; p; p = p->parent) {
        if (p == &child) return false;
    }
    return true;
}

void SequenceCore::Insert(double time, TweenCore& child) {
    if (time < 0) time = 0;
    child.parent = this;
    child.delayElapsed = 0;
    // An endless child has no finite span to reserve, so it plays once here.
    if (child.loops < 0) child.loops = 1;
    _items.push_back(Item{&child, time});
    _lastInsert = time;
    // The timeline only grows: at duration 2, a span of 3 placed at 1 gives 4, while a span of 1
    // placed at 0 leaves 2.
    duration = std::max(duration, time + child.Span());
}

void SequenceCore::InsertCallback(double time, std::function<void()> callback) {
    if (time < 0) time = 0;
    _cues.push_back(Cue{time, std::move(callback)});
    duration = std::max(duration, time);
}

void SequenceCore::PrependInterval(double seconds) {
    if (seconds <= 0) return;
    for (Item& item : _items) item.start += seconds;
    for (Cue& cue : _cues) cue.time += seconds;
    _lastInsert += seconds;
    duration += seconds;
}

std::vector<TweenCore*> SequenceCore::Children() const {
    std::vector<TweenCore*> children;
    children.reserve(_items.size());
    for (const Item& item : _items) children.push_back(item.tween);
    return children;
}

void SequenceCore::Fire(const Cue& cue) {
    if (!cue.callback) return;
    // Copied, because a callback that adds cues can reallocate _cues and destroy the function
    // while it runs.
    const std::function<void()> callback = cue.callback;
    callback();
}

void SequenceCore::SweepForward(double from, double to, bool inclusive) {
    for (std::size_t i = 0; i < _items.size() && !killed; ++i) {
        const Item& item = _items[i];
        const double span = item.tween->Span();
        const double end = item.start + span;
        if (item.start > to) continue;
        // A tween that ends exactly at from was finished by the move before, unless this is the
        // first move of a pass.
        if (end < from || (end == from && !inclusive)) continue;
        item.tween->GoTo(std::clamp(to - item.start, 0.0, span));
    }
    // Cues may be added by a cue; index, and fire each only once.
    const std::size_t cues = _cues.size();
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < cues; ++i) {
        const double t = _cues[i].time;
        // Open at from and closed at to, so a cue on the border of two forward moves fires once.
        if ((t > from || (inclusive && t == from)) && t <= to) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) { return _cues[a].time < _cues[b].time; });
    for (std::size_t i : due) {
        if (killed) return;
        Fire(_cues[i]);
    }
}

void SequenceCore::SweepBackward(double from, double to) {
    for (std::size_t i = _items.size(); i-- > 0 && !killed;) {
        const Item& item = _items[i];
        const double span = item.tween->Span();
        if (item.start + span < to || item.start >= from) continue;
        item.tween->GoTo(std::clamp(to - item.start, 0.0, span));
    }
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < _cues.size(); ++i) {
        const double t = _cues[i].time;
        if (t >= to && t < from) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) { return _cues[a].time > _cues[b].time; });
    for (std::size_t i : due) {
        if (killed) return;
        Fire(_cues[i]);
    }
}

void SequenceCore::Rewind() {
    // Goes from last to first, so where tweens share a property the earliest one writes its start
    // value last.
    for (std::size_t i = _items.size(); i-- > 0 && !killed;) {
        TweenCore& tween = *_items[i].tween;
        if (tween.started && !tween.dead) {
            if (tween.Alive()) {
                tween.Evaluate(0);
            } else {
                tween.dead = true;
            }
        }
        tween.Rewound();
    }
}

void SequenceCore::Rewound() {
    TweenCore::Rewound();
    _pass = -1;
    _pos = 0;
    _fresh = true;
    for (const Item& item : _items) item.tween->Rewound();
}

void SequenceCore::MoveTo(double target) {
    // On a fresh pass even a move of zero length sweeps, so that tweens and cues at time 0 are
    // reached.
    if (target > _pos || (_fresh && target >= _pos)) {
        SweepForward(_pos, target, _fresh);
    } else if (target < _pos) {
        SweepBackward(_pos, target);
    }
    _fresh = false;
    _pos = target;
}

void SequenceCore::Evaluate(double position) {
    int loop = 0;
    float t = 0;
    Locate(position, loop, t);
    // The clamp keeps an overshooting ease within the timeline.
    const double target = std::clamp(duration * Easing::Evaluate(ease, t), 0.0, duration);
    if (_pass < 0) {
        _pass = 0;
        _pos = 0;
        _fresh = true;
    }
    int passes = 0;
    while (_pass < loop && !killed) {
        // With loop at 10, passes 0 to 3 play, then _pass jumps from 4 to 8 and the last two play
        // in full.
        if (++passes > kMaxPassesPerUpdate && loop - _pass > 2) _pass += (loop - _pass - 2) & ~1;
        MoveTo(Forward(_pass) ? duration : 0);
        ++_pass;
        // A yoyo turns round where the pass ended; other loop types put the children back and
        // start again at 0.
        if (loopType != LoopType::Yoyo) {
            Rewind();
            _pos = 0;
            _fresh = true;
        }
    }
    if (!killed) MoveTo(target);
}

}  // namespace host::detail
