#pragma once

#include <cstdint>
#include <functional>

#include "host/core/Component.h"
#include "host/core/Routine.h"

namespace game {

/// Small shared helpers: a one-shot timed callback, the layer test of every trigger, the pop of
/// a label, and the routine-slot operations.
struct Tools {
    /// Calls `callback` (if any) after `time` game seconds, on a routine that dies with `owner`.
    static host::RoutineHandle Timer(host::Component& owner, float time, std::function<void()> callback);

    /// True exactly when bit (layer AND 31) of the mask is set.
    static bool HasLayer(std::uint32_t layerMask, int layer) { return (layerMask >> (layer & 31)) & 1u; }

    /// Stops what `slot` holds, then starts `routine` on `owner` into it.
    static void LaunchIEnum(host::Component& owner, host::Routine routine, host::RoutineHandle& slot) {
        owner.LaunchRoutine(slot, std::move(routine));
    }
    /// The pop of a changed number: scale to 1.2 over 0.2 s, then back to 1 over 0.5 s (in-out
    /// sine); a pop during another one runs alongside it.
    static void Pop(host::Transform& label);

    /// Stops what `slot` holds (if anything) and empties it.
    static void StopIEnum(host::Component& owner, host::RoutineHandle& slot) { owner.StopRoutine(slot); }
};

}  // namespace game
