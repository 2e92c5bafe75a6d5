#pragma once

#include "host/math/Vector2.h"
#include "host/math/Vector3.h"

namespace host {
class GameObject;
class World;
}  // namespace host

namespace app {

/// The tutorial lets its zombies out of doors (objects tagged "ZombieDoor"), and when a stage is
/// cleared the next one may come out of the same door at once and stand there close up while the
/// controls are hidden. A person who has seen that walks up to a door only to wake the zombies
/// standing there, and fights back from it; so does the autopilot: within kDoorClear of a door
/// it steers no nearer and steps back, unless it heads for an enemy standing at a door (within
/// kAtDoor: one that has not come out yet) farther off than kWake, or for one that stands off
/// nearer than kNear.
class TutorialGoals {
public:
    static constexpr float kDoorClear = 24;
    static constexpr float kAtDoor = 4;
    static constexpr float kWake = 13;
    static constexpr float kNear = 10;

    /// `stick` (world x and z) for a player at `at` heading for `goal` (or nothing), held back
    /// from the doors.
    static host::Vector2 KeepBack(const host::World& world, host::Vector3 at, host::Vector2 stick, const host::GameObject* goal);
};

}  // namespace app
