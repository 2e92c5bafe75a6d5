#pragma once

#include <optional>

#include "host/math/Vector3.h"

namespace host {
class GameObject;
class World;
}  // namespace host

namespace app {

/// How the autopilot reads the level's guides off the screen: the off-screen indicator's edge
/// arrows (the targets it marks) lead to enemies left out of sight, and the way arrow (the shown
/// object tagged "WayArrow") gives the heading to walk on when no goal is in sight.
class GuideGoals {
public:
    /// How far along the way arrow's heading the autopilot aims at a time.
    static constexpr float kAhead = 8;
    /// A walkable way that gets less far than this along the heading is blocked (a shut gate).
    static constexpr float kOpen = 1;
    /// A wall this near in front, along the way, blocks it too.
    static constexpr float kInFront = 1.5f;
    /// A goal is seen across an open floor this far.
    static constexpr float kSight = 40;
    /// A walkable way that ends this near a marked target reaches it.
    static constexpr float kArrive = 1.5f;

    /// The nearest marked target the player can walk to, or nullptr.
    static host::GameObject* MarkedEnemy(host::World& world, host::Vector3 at);
    /// A point of the walkable way ahead along the way arrow's heading, or none: no arrow shown,
    /// or its way is blocked.
    static std::optional<host::Vector3> AlongWayArrow(host::World& world, host::Vector3 at);
    /// Whether `goal` stands within sight of a player at `at`, with no wall between.
    static bool InSight(host::World& world, host::Vector3 at, const host::GameObject& goal);
};

}  // namespace app
