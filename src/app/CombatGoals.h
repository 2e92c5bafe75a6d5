#pragma once

#include <cstdint>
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
/// range and in sight, and the shooter is at it), the nearest enemy in sight (tagged "Enemy", not
/// behind a wall or under the floor); with none, the nearest coin lying there (tagged "Coin"). A gun
/// dropped at its feet in a swap is left where it lies. It also sees what threatens the player:
/// enemies closer than it likes and attacks on their way (objects tagged "Danger": a warning disc
/// on the ground, projectiles in flight).
class CombatGoals {
public:
    /// Pickups farther than this are not noticed; the one walked at is kept until it is this much
    /// farther still, so a player on the line does not turn back and forth between it and the
    /// next goal.
    static constexpr float kSight = 14;
    static constexpr float kKeepSight = 2;
    /// A pickup this close has been stood on: taken, or of no use.
    static constexpr float kReach = 0.6f;
    /// A pickup first seen this close was dropped at the feet.
    static constexpr float kAtFeet = 1.5f;

    /// The goal for a player at `at`, or nullptr; `hold` is set when the player should stand
    /// still because the shooter is at a marked target (a stand-off is broken, see kStandOff).
    host::GameObject* Next(host::World& world, host::Vector3 at, bool& hold);
    /// The nearest enemy wherever it is, seen or not, and not given up: where to look once nothing
    /// is in sight.
    host::GameObject* Hunt(host::World& world, host::Vector3 at);
    /// Whether `goal` was given up (see GiveUp).
    bool GaveUp(const host::GameObject& goal) const { return Known(_done, goal); }
    /// Enemies closer than this are backed away from: a bite only reaches a step or two.
    /// Walls, gates and floors block the view (the default layer).
    static constexpr std::uint32_t kWallMask = 1u;
    static constexpr float kKeepAway = 3.5f;
    /// An enemy that has not moved for this long is no longer a chaser.
    static constexpr double kStillFor = 2;
    /// A projectile that will pass within this of the player is stepped away from.
    static constexpr float kDodge = 1.5f;
    /// Holds at a marked enemy that has stood still for this long (the player may have stepped
    /// about between them) are a stand-off the shots do not settle (something only the bullets
    /// meet, a target too far to fight back): the player walks at the enemy for a while, then
    /// holds again.
    static constexpr double kStandOff = 6;
    static constexpr double kCloseIn = 1.5;
    static constexpr float kStandStill = 0.1f;
    /// A danger at rest is kept this far from while it is new (a warning mark before the landing).
    static constexpr float kMarkClear = 2.6f;
    static constexpr double kMarkLasts = 2.5;

    /// The way away from what threatens a player at `at` (longer the more pressing), or zero when
    /// nothing does. Projectiles are followed from frame to frame to see where they go.
    host::Vector3 Threat(const host::World& world, host::Vector3 at);
    /// A pickup or coin that cannot be reached (lying on a wall) is passed over from now on.
    void GiveUp(const host::GameObject& goal);
    /// A new scene.
    void Reset();

private:
    struct Seen {
        host::Ref<host::GameObject> object;
        host::Vector3 at;
        double stillSince;
    };

    bool Known(const std::vector<host::Ref<host::GameObject>>& list, const host::GameObject& o) const;
    host::GameObject* Nearest(host::World& world, host::Vector3 at, bool inSight);

    std::vector<host::Ref<host::GameObject>> _seen;
    std::vector<host::Ref<host::GameObject>> _done;
    std::vector<Seen> _dangers;
    std::vector<Seen> _enemies;  // stillSince -1: never seen moving
    Seen _held{};                // the enemy held at, where, and since when it stands there
    host::Ref<host::GameObject> _pickup;  // the pickup walked at last
    double _closeInUntil = -1;
};

}  // namespace app
