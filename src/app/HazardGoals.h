#pragma once

#include "host/math/Vector3.h"

namespace host {
class World;
}

namespace app {

/// What the autopilot makes of the hazards it sees: spikes that are up or rising and slime
/// patches that are on are not stepped into — it waits at their edge until they lower or switch
/// off, and crosses while they are down. Saws never move out of the way: levels mark them as
/// obstacles of the walkable way, so the planned way already goes round them.
class HazardGoals {
public:
    /// How far ahead along its way the player looks for a hazard in its path.
    static constexpr float kLookAhead = 1.2f;
    /// Room kept around a hazard's volume (about the player's radius).
    static constexpr float kMargin = 0.5f;

    /// Whether a player at `at` heading for `toward` should wait where it stands. A player
    /// already inside a hazard walks on out of it.
    static bool Wait(const host::World& world, host::Vector3 at, host::Vector3 toward);
};

}  // namespace app
