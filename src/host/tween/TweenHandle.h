#pragma once

#include <cstdint>
#include <functional>

#include "host/tween/Ease.h"
#include "host/tween/TweenManager.h"

namespace host {

class Object;

/// How a tween with several loops goes round: from the start again, back and forth, or on from
/// where the last loop ended (each loop adds the whole change once more).
enum class LoopType { Restart, Yoyo, Incremental };

RW_ENUM(LoopType, {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental})

/// A weak handle to a tween or sequence. It stays safe to use after the tween is gone: queries
/// then read as "not active" and commands do nothing. Tweens held inside a sequence are driven by
/// it: their handles answer queries, but Kill, Complete, Pause and Play act on the sequence only.
class TweenHandle {
public:
    TweenHandle() = default;

    /// Not yet killed (a finished tween with auto-kill off stays active).
    bool IsActive() const;
    /// Active, not paused and not finished.
    bool IsPlaying() const;
    /// Reached its end (only observable with auto-kill off, or inside a sequence).
    bool IsComplete() const;
    /// Length of one loop, or of all loops (infinite for endless loops); delay not included.
    float Duration(bool includeLoops = true) const;
    /// Time played since the delay ended, over all loops or within the current one.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    /// Stops the tween where it stands; with `complete` it first jumps to its end and completes.
    void Kill(bool complete = false);
    /// Jumps to the end and completes (OnComplete runs); then dies unless auto-kill is off.
    void Complete();
    void Pause();
    void Play();

    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    friend class Sequence;
    explicit TweenHandle(detail::TweenId id) : _id(id) {}

    /// The live tween, or nullptr once it was killed or released.
    detail::TweenCore* Core() const;
    /// As Core(), but only while the tween has not started and is not inside a sequence that did.
    detail::TweenCore* Unstarted() const;

    void ApplyEase(Ease ease);
    void ApplyDelay(float seconds);
    void ApplyLoops(int loops, LoopType type);
    void ApplyUpdate(TweenUpdate update);
    void ApplyAutoKill(bool autoKill);
    void ApplyOnComplete(std::function<void()> callback);
    void ApplyLink(const Object& link);

    detail::TweenId _id;
};

/// The fluent settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    Self& SetEase(Ease ease) {
        ApplyEase(ease);
        return Me();
    }
    /// Waits `seconds` of its clock before starting (ignored once started).
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return Me();
    }
    /// Plays `loops` times (-1: endless); ignored once started. Inside a sequence an endless
    /// tween plays once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        ApplyLoops(loops, type);
        return Me();
    }
    /// Which clock advances it: normal (scaled game time), late (scaled, after the late-update
    /// hooks), fixed step, real (unscaled) time, or manual (TweenManager::ManualUpdate only).
    Self& SetUpdate(TweenUpdate update) {
        ApplyUpdate(update);
        return Me();
    }
    /// On by default: a finished tween dies. Off: it stays active at its end until killed.
    Self& SetAutoKill(bool autoKill) {
        ApplyAutoKill(autoKill);
        return Me();
    }
    /// Runs once when the tween reaches its end (never when it is killed without completing).
    Self& OnComplete(std::function<void()> callback) {
        ApplyOnComplete(std::move(callback));
        return Me();
    }
    /// Ties the tween's life to `link` as well as to its target: it dies silently with either.
    Self& SetLink(const Object& link) {
        ApplyLink(link);
        return Me();
    }

protected:
    TweenSettings() = default;
    explicit TweenSettings(detail::TweenId id) : TweenHandle(id) {}
    Self& Me() { return static_cast<Self&>(*this); }
};

}  // namespace host
