#pragma once

#include "host/math/Vector3.h"

namespace host {
class World;
}

namespace app {

/// What the autopilot keeps clear of in a boss fight, from what the screen shows: the filling
/// warning circle (tagged "RadialIndicator", its size its scale, its fill its first child's),
/// the reach of a boss (an enemy, tagged "Enemy", drawn larger than a person) and the shadows of
/// falling bombs (tagged "BombShadow"). The boss itself and what it throws are fought as any enemy.
class BossGoals {
public:
    /// Enemies drawn at least this much larger than unit scale are bosses.
    static constexpr float kBossScale = 1.5f;
    /// A boss is kept this far from: its blows and jumps reach about this far.
    static constexpr float kBossReach = 5.5f;
    /// A warning circle is left by this much beyond its rim.
    static constexpr float kCircleMargin = 1.2f;
    /// A bomb's shadow marks where it comes down; its blast reaches about this far.
    static constexpr float kShadowClear = 2.2f;

    /// The way away from what a boss threatens a player at `at` (longer the more pressing), or zero.
    static host::Vector3 Threat(const host::World& world, host::Vector3 at);
};

}  // namespace app
