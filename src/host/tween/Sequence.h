#pragma once

#include <functional>

#include "host/tween/TweenHandle.h"

namespace host {

class World;

/// A handle to a timeline of tweens and callbacks, built before it starts (building calls on a
/// started sequence do nothing). A tween placed in a sequence is driven by it alone: set its
/// delay, loops and ease before placing it; its delay counts as part of its room on the timeline.
/// A held tween whose target dies stops writing; the sequence plays on. Sequences ease linearly
/// unless told otherwise and, like tweens, die when they complete.
class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    /// A new empty sequence in World::Active() (empty handle without one), or in `world`.
    static Sequence Create();
    static Sequence Create(World& world);

    /// Places `tween` (or another sequence) at the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    /// Places `tween` to start with the one placed last.
    Sequence& Join(const TweenHandle& tween);
    /// Places `tween` at `time` seconds of the timeline.
    Sequence& Insert(float time, const TweenHandle& tween);
    /// Lengthens the timeline by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    /// Shifts everything placed so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    /// Calls `callback` when the playhead reaches the current end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    explicit Sequence(detail::TweenId id) : TweenSettings(id) {}
    detail::TweenCore* Held(const TweenHandle& tween) const;
};

}  // namespace host
