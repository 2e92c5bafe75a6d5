/*
 * Corrects a steering vector near tagged doors. It comes back unchanged when there are no doors or
 * the goal is an enemy at a suitable distance; otherwise each close door takes away the part
 * pointing at it and adds a push back.
 */
#include "app/TutorialGoals.h"

#include <cmath>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace app {
namespace {

float Flat(host::Vector3 a, host::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

host::Vector2 TutorialGoals::KeepBack(const host::World& world, host::Vector3 at, host::Vector2 stick,
                                      const host::GameObject* goal) {
    const std::vector<host::GameObject*> doors = world.FindGameObjectsWithTag("ZombieDoor");
    if (doors.empty()) return stick;
    if (goal && goal->CompareTag("Enemy")) {
        const host::Vector3 enemy = goal->GetTransform().Position();
        bool atDoor = false;
        for (const host::GameObject* door : doors) atDoor = atDoor || Flat(enemy, door->GetTransform().Position()) < kAtDoor;
        const float distance = Flat(enemy, at);
        // An enemy at a door 20 away keeps the stick (20 > 13), one 10 away does not; in the open,
        // 8 away keeps it (8 < 10).
        if (atDoor ? distance > kWake : distance < kNear) return stick;
    }
    for (const host::GameObject* door : doors) {
        const host::Vector3 to = door->GetTransform().Position() - at;
        const float distance = std::hypot(to.x, to.z);
        // The lower limit avoids dividing by a distance near zero.
        if (distance >= kDoorClear || distance < 1e-4f) continue;
        const host::Vector2 toward = host::Vector2(to.x, to.z) / distance;
        const float along = stick.x * toward.x + stick.y * toward.y;
        // Heading straight at the door, (0,1) becomes (0,0) here and (0,-1) after the step back;
        // sideways movement stays.
        if (along > 0) stick = stick - toward * along;
        stick = stick - toward;  // and a step back
    }
    return stick.SqrMagnitude() > 1 ? stick.Normalized() : stick;
}

}  // namespace app
