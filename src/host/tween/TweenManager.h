#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/EnumInfo.h"

namespace host {

class Object;

namespace detail {
class TweenCore;

/// Where a tween lives: its manager's serial, its slot there and the slot's generation.
struct TweenId {
    std::uint32_t manager = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    friend bool operator==(const TweenId&, const TweenId&) = default;
};
}  // namespace detail

/// Which clock advances a tween: the frame's scaled time (normal: before the late-update hooks,
/// late: after them), the fixed step, the unscaled frame time (real time), or only what the game
/// hands to TweenManager::ManualUpdate (manual).
enum class TweenUpdate { Normal, Fixed, Realtime, Late, Manual };

RW_ENUM(TweenUpdate, {"Normal", TweenUpdate::Normal}, {"Late", TweenUpdate::Late}, {"Fixed", TweenUpdate::Fixed},
        {"Manual", TweenUpdate::Manual}, {"Realtime", TweenUpdate::Realtime})

/// Runs the tweens and sequences of one world. The frame loop advances fixed-step tweens in each
/// fixed step, normal tweens with the scaled frame time and real-time tweens with the unscaled one
/// (both before the late-update hooks), and late tweens with the scaled frame time after them.
/// A tween is advanced by every update of its clock that runs after it was made, starting with the
/// one of the frame in which it was made; one made inside an update waits for the next update.
/// Tweens advance in the order they were made.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances the tweens of `kind` by `deltaTime` seconds of their clock.
    void Update(TweenUpdate kind, float deltaTime);
    /// Advances the manual tweens by `deltaTime` seconds; nothing else moves them.
    void ManualUpdate(float deltaTime) { Update(TweenUpdate::Manual, deltaTime); }
    /// Live tweens and sequences, not counting the tweens held inside sequences.
    std::size_t Count() const;
    /// Kills every tween and sequence; with `complete` each first jumps to its end and completes.
    void KillAll(bool complete = false);
    /// Kills the tweens whose target or link is `target`; returns how many.
    int Kill(const Object& target, bool complete = false);

    /// Takes ownership of a new tween; it starts advancing at the next update of its clock.
    detail::TweenId Add(std::unique_ptr<detail::TweenCore> core);
    /// The tween in `slot` if the slot still holds generation `generation`, else nullptr.
    detail::TweenCore* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    /// The live manager with `serial`, or nullptr once it is gone.
    static TweenManager* Find(std::uint32_t serial);
    std::uint32_t Serial() const { return _serial; }
    /// Tells the manager that a tween was killed from outside an update.
    void NoteKilled() { _dirty = true; }

private:
    struct Slot {
        std::unique_ptr<detail::TweenCore> core;
        std::uint32_t generation = 1;
    };

    void Compact();
    void Release(detail::TweenCore& core);

    std::uint32_t _serial;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<detail::TweenCore*> _running;
    std::vector<detail::TweenCore*> _pending;
    bool _dirty = false;
    // Above zero while a loop over the lists runs: compaction waits for it.
    int _busy = 0;
};

}  // namespace host
