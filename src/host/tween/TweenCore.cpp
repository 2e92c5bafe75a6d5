/*
 * Carries one tween through time. A top-level tween moves by Advance(), which uses up the delay
 * first, while one held by a sequence is placed by GoTo(); both run Startup() once, turn the time
 * into a loop and a fraction of it, and hand the eased fraction to Apply(). Finish() jumps to the
 * end instead. Death is only flagged here, through `killed` or `dead`; freeing the tween is left
 * to its manager.
 */
#include "host/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace host::detail {
namespace {

// A clock that lands within this of a tween's end has reached it (float frame times add up
// with rounding).
constexpr double kSlack = 1e-6;

}  // namespace

void TweenCore::SetTarget(const Object* object) {
    _hasTarget = true;
    _target = Ref<Object>(const_cast<Object*>(object));
}

void TweenCore::SetKeepAlive(std::weak_ptr<const void> owner) {
    _hasKeepAlive = true;
    _keepAlive = std::move(owner);
}

void TweenCore::SetLink(const Object& object) {
    _hasLink = true;
    _link = Ref<Object>(const_cast<Object*>(&object));
}

bool TweenCore::Targets(const Object& object) const {
    const Ref<Object> ref(const_cast<Object*>(&object));
    return (_hasTarget && _target == ref) || (_hasLink && _link == ref);
}

int TweenCore::EffectiveLoops() const {
    // An endless tween of zero length also counts as one loop; otherwise Total() would be infinite
    // and it would never complete.
    if (duration <= 0 || loops == 0) return 1;
    return loops;
}

double TweenCore::Total() const {
    const int n = EffectiveLoops();
    if (n < 0) return std::numeric_limits<double>::infinity();
    return duration * n;
}

bool TweenCore::Alive() const {
    // An empty reference alone cannot tell "never set" from "destroyed", hence the flags; a tween
    // with no ties stays alive.
    if (_hasTarget && !_target.Get()) return false;
    if (_hasLink && !_link.Get()) return false;
    if (_hasKeepAlive && _keepAlive.expired()) return false;
    return true;
}

void TweenCore::Locate(double position, int& loop, float& t) const {
    const int n = EffectiveLoops();
    if (duration <= 0) {
        loop = n > 0 ? n - 1 : 0;
        t = 1;
    } else if (n > 0 && position >= duration * n) {
        // Duration 2 with 3 loops at position 6 gives loop 2 and t 1; the division below would
        // give loop 3 and t 0, a jump back to the start.
        loop = n - 1;
        t = 1;
    } else {
        const double k = std::floor(position / duration);
        loop = static_cast<int>(k);
        t = static_cast<float>((position - k * duration) / duration);
    }
    // A yoyo of 2 loops thus ends in loop 1 with t 0, back at its start value.
    if (loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
}

void TweenCore::Evaluate(double position) {
    int loop = 0;
    float t = 0;
    Locate(position, loop, t);
    Apply(Easing::Evaluate(ease, t), loop);
}

void TweenCore::RunOnComplete() {
    if (!onComplete) return;
    // The callback may replace itself or kill this tween.
    const std::function<void()> callback = onComplete;
    callback();
}

void TweenCore::Advance(double dt) {
    if (killed || paused || complete) return;
    if (!Alive()) {
        killed = true;
        return;
    }
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed + kSlack < delay) return;
        // Time beyond the delay is played at once: delay 0.5, 0.4 already waited and a step of
        // 0.25 leave 0.15.
        dt = delayElapsed > delay ? delayElapsed - delay : 0;
        delayElapsed = delay;
    }
    if (!started) {
        started = true;
        Startup();
    }
    elapsed += dt;
    const double total = Total();
    if (elapsed + kSlack < total) {
        Evaluate(elapsed);
        return;
    }
    elapsed = total;
    Evaluate(total);
    complete = true;
    RunOnComplete();
    if (autoKill) killed = true;
}

void TweenCore::GoTo(double local) {
    if (killed || dead) return;
    if (!Alive()) {
        dead = true;
        return;
    }
    double position = local - delay;
    if (position < 0) {
        if (started) Evaluate(0);
        _reachedEnd = false;
        return;
    }
    if (!started) {
        started = true;
        Startup();
    }
    const double total = Total();
    if (position > total) position = total;
    elapsed = position;
    Evaluate(position);
    const bool atEnd = position + kSlack >= total;
    complete = atEnd;
    // The callback runs once per arrival; moving off the end or Rewound() arms it again.
    if (atEnd && !_reachedEnd) {
        _reachedEnd = true;
        RunOnComplete();
    } else if (!atEnd) {
        _reachedEnd = false;
    }
}

void TweenCore::Finish(bool kill) {
    if (killed) return;
    if (complete) {
        if (kill) killed = true;
        return;
    }
    if (!Alive()) {
        killed = true;
        return;
    }
    if (!started) {
        started = true;
        delayElapsed = delay;
        Startup();
    }
    // An endless tween completes at the end of the loop it is in.
    if (loops < 0 && duration > 0) loops = static_cast<int>(std::floor(elapsed / duration)) + 1;
    // Finite even for an endless tween: duration 2 and elapsed 5 set `loops` to 3, so this is 6.
    elapsed = Total();
    Evaluate(elapsed);
    complete = true;
    RunOnComplete();
    if (kill || autoKill) killed = true;
}

}  // namespace host::detail
