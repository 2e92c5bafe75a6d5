#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "host/core/Object.h"
#include "host/core/Ref.h"
#include "host/tween/Ease.h"
#include "host/tween/TweenHandle.h"
#include "host/tween/TweenManager.h"

namespace host::detail {

/// The state of one running tween or sequence, owned by its TweenManager (handles only name it).
/// A top-level tween is advanced by its manager; one held by a sequence is put at times of the
/// sequence's timeline instead.
class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    Ease ease = Easing::kDefault;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    TweenUpdate update = TweenUpdate::Normal;
    bool autoKill = true;
    bool relative = false;
    std::function<void()> onComplete;
    double duration = 0;

    /// What the tween writes to; it dies silently once that is gone.
    void SetTarget(const Object* object);
    void SetKeepAlive(std::weak_ptr<const void> owner);
    void SetLink(const Object& object);
    bool Targets(const Object& object) const;

    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    /// Held by a sequence whose target died: it no longer writes.
    bool dead = false;
    TweenCore* parent = nullptr;
    TweenManager* manager = nullptr;
    std::uint32_t slot = 0;
    double delayElapsed = 0;
    double elapsed = 0;

    /// Loops actually played: a zero-length tween plays once.
    int EffectiveLoops() const;
    /// Played time after the delay, all loops (infinite for endless loops).
    double Total() const;
    /// The room it takes in a sequence: delay plus all loops.
    double Span() const { return delay + Total(); }
    bool Alive() const;

    /// Advances a top-level tween by `dt` seconds of its clock.
    void Advance(double dt);
    /// Puts a tween held by a sequence at `local` seconds of its span (delay included).
    void GoTo(double local);
    /// Forgets that a held tween reached its end (its sequence starts a new loop).
    virtual void Rewound() {
        _reachedEnd = false;
        complete = false;
    }
    /// Jumps to the end and completes; then dies if `kill` (or if auto-kill is on).
    void Finish(bool kill);

    virtual bool IsSequence() const { return false; }
    /// Reads the start values (and, when relative, the end values).
    virtual void Startup() {}
    /// Writes the value at `position` seconds after the delay, in [0, Total()].
    virtual void Evaluate(double position);
    /// Writes the value at eased progress `eased` of loop `loop`.
    virtual void Apply(float /*eased*/, int /*loop*/) {}
    /// Swaps start and end so the tween plays backwards to the current value (see Tween::From).
    virtual void MakeFrom() {}

protected:
    /// Splits `position` into the loop it falls in and the normalised time within that loop,
    /// mirrored on the backward loops of a yoyo.
    void Locate(double position, int& loop, float& t) const;

private:
    void RunOnComplete();

    Ref<Object> _target;
    Ref<Object> _link;
    std::weak_ptr<const void> _keepAlive;
    bool _hasTarget = false;
    bool _hasLink = false;
    bool _hasKeepAlive = false;
    bool _reachedEnd = false;
};

}  // namespace host::detail
