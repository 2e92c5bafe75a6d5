#pragma once

#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/math/Vector3.h"

namespace host {
class World;
}

namespace app {

/// How the autopilot picks its way through a fight from what the screen shows: first a gun or
/// ammunition lying within sight (objects tagged "Weapon" or "Ammo") that it has not stood on
/// yet; then, while no target marker shows (an object tagged "TargetMarker": something is in
/// range and in sight, and the shooter is at it), the nearest enemy (tagged "Enemy"). A gun
/// dropped at its feet in a swap is left where it lies.
class CombatGoals {
public:
    /// Pickups farther than this are not noticed.
    static constexpr float kSight = 14;
    /// A pickup this close has been stood on: taken, or of no use.
    static constexpr float kReach = 0.6f;
    /// A pickup first seen this close was dropped at the feet.
    static constexpr float kAtFeet = 1.5f;

    /// The goal for a player at `at`, or nullptr; `hold` is set when the player should stand
    /// still because the shooter is at a marked target.
    host::GameObject* Next(const host::World& world, host::Vector3 at, bool& hold);
    /// A new scene.
    void Reset();

private:
    bool Known(const std::vector<host::Ref<host::GameObject>>& list, const host::GameObject& o) const;

    std::vector<host::Ref<host::GameObject>> _seen;
    std::vector<host::Ref<host::GameObject>> _done;
};

}  // namespace app
