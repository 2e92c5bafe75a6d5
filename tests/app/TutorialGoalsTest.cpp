/*
 * Pins down how KeepBack changes a stick direction near a door: far away it passes unchanged,
 * within reach the approach is dropped and a step back added, and a goal zombie that is not yet
 * near enough to wake lifts the limit. Each table row runs in its own Doorway world, so a zombie
 * from one row cannot affect the next.
 */
#include <gtest/gtest.h>

#include "app/TutorialGoals.h"
#include "host/core/World.h"

namespace app {
namespace {

// A door at the origin; the player stands on the z axis south of it, at -z.
struct Doorway {
    host::World world;
    host::GameObject& door = world.CreateGameObject("Door");
    Doorway() { door.SetTag("ZombieDoor"); }
    host::GameObject& Zombie(host::Vector3 at) {
        host::GameObject& z = world.CreateGameObject("Zombie");
        z.SetTag("Enemy");
        z.GetTransform().SetPosition(at);
        return z;
    }
};

TEST(TutorialGoals, HoldsBackFromADoorButGoesToWakeTheZombiesStandingThere) {
    const host::Vector2 north(0, 1), east(1, 0);
    struct Case {
        const char* what;
        float z;            // where the player stands
        host::Vector2 stick;
        int goal;           // 0: none, 1: a zombie at the door, 2: one out in the area at z = -16
        host::Vector2 expected;
    };
    // South is the way back, (0, -1). From z = -20, east (1, 0) plus that step is (1, -1), which
    // scaled to length 1 is about (0.71, -0.71).
    const Case cases[] = {
        {"far from the door: as steered", -30, north, 0, north},
        {"within reach of the door: no nearer, and a step back", -20, north, 0, {0, -1}},
        {"sideways: kept, with a step back", -20, east, 0, host::Vector2(1, -1).Normalized()},
        {"standing still near the door: a step back", -20, {}, 0, {0, -1}},
        {"a zombie at the door, far off: go and wake it", -20, north, 1, north},
        {"a zombie at the door, near enough to wake it: back off", -12, north, 1, {0, -1}},
        {"one out in the area near the player: go for it", -20, north, 2, north},
    };
    for (const Case& c : cases) {
        Doorway d;
        // A zombie exists only in rows that ask for one; in the others goal is null.
        const host::GameObject* goal = c.goal == 1 ? &d.Zombie({0, 0, -1.5f}) : c.goal == 2 ? &d.Zombie({0, 0, -16}) : nullptr;
        const host::Vector2 got = TutorialGoals::KeepBack(d.world, {0, 0, c.z}, c.stick, goal);
        EXPECT_LT((got - c.expected).Magnitude(), 1e-4f) << c.what << ": " << got;
    }
}

TEST(TutorialGoals, WithoutDoorsTheStickIsLeftAlone) {
    host::World world;
    // Its length is about 0.85, so the exact comparison also shows that the stick is not
    // normalised on the way through.
    const host::Vector2 stick(0.3f, -0.8f);
    EXPECT_EQ(TutorialGoals::KeepBack(world, {}, stick, nullptr), stick);
}

}  // namespace
}  // namespace app
