#pragma once

#include "host/math/Vector3.h"

namespace host {
class World;
}

namespace app {

/// What the autopilot makes of the hazards it sees: floor spikes (objects tagged "Spikes") whose
/// blades stick out of their pit — up, rising or lowering — and slime patches (tagged "Slime")
/// whose goo shows are not stepped into: it waits at their edge until the blades are back in the
/// pit or the goo is gone, and crosses then. It reads only what is drawn: a blade is a rendered
/// child raised above its rest height (local height 0), the goo a rendered child that is shown.
/// Saws never move out of the way: levels mark them as obstacles of the walkable way, so the
/// planned way already goes round them.
class HazardGoals {
public:
    /// How far ahead along its way the player looks for a hazard in its path.
    static constexpr float kLookAhead = 1.2f;
    /// Room kept around a hazard's volume (about the player's radius).
    static constexpr float kMargin = 0.5f;
    /// A blade raised this far out of its pit is out.
    static constexpr float kBladeOut = 0.02f;

    /// Whether a player at `at` heading for `toward` should wait where it stands. A player
    /// already inside a hazard walks on out of it.
    static bool Wait(const host::World& world, host::Vector3 at, host::Vector3 toward);
};

}  // namespace app
