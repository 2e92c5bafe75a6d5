/*
 * Throws a zombie into the scene and follows it from the fall through lying on the ground to
 * standing up and fighting. Each test gives the thrown zombie its target, starts the fall and then
 * steps the world past the moments where its state should change. The ground layers and starting
 * point decide the outcome: a normal landing, no landing at all, or a rescue back onto the floor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/Throwed.h"
#include "game/enemies/ZombieScene.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/physics/Rigidbody.h"

namespace game::testing {
namespace {

// A zombie thrown from 3 units up (at `at`), its agent authored off; it lands on layers `ground`.
ZombieParts Thrown(int ground, const std::string& at = "[0, 3, 6]") {
    ZombieParts z;
    z.position = at;
    // The component is handed each part it has to switch off and on again. With a dot for a path,
    // that part is on the zombie itself; the animator is on the Model child.
    z.components = R"(, {"type": "Rigidbody"}, {"type": "Throwed", "_groundLayer": )" + std::to_string(ground) + R"(,
        "_navAgent": ".", "_enemyController": ".", "_enemyFollower": ".", "_enemyAttacker": ".",
        "_enemyTargetCapturing": ".", "_body": ".", "_collider": ".", "_animator": "Model", "_rigidbody": "."})";
    return z;
}

struct ThrowScene : ZombieScene {
    explicit ThrowScene(int ground, const std::string& at = "[0, 3, 6]") : ZombieScene({Thrown(ground, at)}, "[0, 0, 3]") {
        // The agent starts off so that it does not snap the zombie onto the floor.
        Object("Zombie").GetComponent<host::NavMeshAgent>()->SetEnabled(false);
    }
    Throwed& Throw() { return *Object("Zombie").GetComponent<Throwed>(); }
    // True only when all six parts are enabled, so a false result does not tell which one is off.
    // The first test therefore also checks the controller by itself during the flight.
    bool Fighting() {
        host::GameObject& z = Object("Zombie");
        return Controller().Enabled() && Attacker().Enabled() && Follower().Enabled() && Capturing().Enabled() &&
               z.GetComponent<Body>()->Enabled() && z.GetComponent<host::NavMeshAgent>()->Enabled();
    }
};

TEST(Throwed, FliesInGrowingLiesForThreeAndAHalfSecondsThenStandsUpAndFights) {
    ThrowScene s(kFloorMask);
    host::GameObject& zombie = s.Object("Zombie");
    EXPECT_EQ(zombie.GetTransform().LocalScale(), host::Vector3::Zero());
    s.Throw().SetTarget(s.player);
    s.Throw().Fall();
    s.world.Step();
    EXPECT_FALSE(s.Fighting());
    EXPECT_FALSE(s.Controller().Enabled());
    EXPECT_EQ(s.Animations(), (std::vector<int>{5}));
    // The zombie starts at scale zero and must reach full size while still in the air.
    s.world.StepSeconds(0.6);
    EXPECT_NEAR(zombie.GetTransform().LocalScale().x, 1, 1e-4f);
    s.world.StepSeconds(0.6);
    ASSERT_TRUE(s.Throw().Grounded());
    EXPECT_EQ(s.Animations(), (std::vector<int>{5, 6}));
    // The rigid body is removed on landing, so physics no longer moves the zombie when the agent
    // takes over.
    EXPECT_EQ(zombie.GetComponent<host::Rigidbody>(), nullptr);
    EXPECT_NEAR(s.At("Zombie").y, 0, 1e-3f);
    EXPECT_FALSE(s.Fighting());
    // The two checks come about 4.2 s and 4.8 s after the fall began, on either side of the
    // landing time plus 3.5 s.
    s.world.StepSeconds(3);
    EXPECT_FALSE(s.Fighting());
    s.world.StepSeconds(0.6);
    EXPECT_TRUE(s.Fighting());
    // Its range watch knows the target it was given: once in range it attacks.
    s.MovePlayer(s.At("Zombie") + host::Vector3(0, 0, 1));
    s.world.StepSeconds(1);
    EXPECT_EQ(s.Hp(), 90);
}

TEST(Throwed, AZombieThatNeverTouchesItsGroundNeverStandsUp) {
    // The floor is not among the layers given as ground here, so reaching it does not count as
    // landing, and the falling animation 5 stays the last one played.
    ThrowScene s(kWallMask);
    s.Throw().SetTarget(s.player);
    s.Throw().Fall();
    s.world.StepSeconds(10);
    EXPECT_FALSE(s.Throw().Grounded());
    EXPECT_FALSE(s.Fighting());
    EXPECT_EQ(s.Animations(), (std::vector<int>{5}));
}

TEST(Throwed, AZombieThrownOffTheFloorsEdgeIsPutDownOnTheFloorNearWhereItWasThrownAndFights) {
    ThrowScene s(kFloorMask, "[29.5, 3, 0]");
    host::GameObject& zombie = s.Object("Zombie");
    // The throw carries the zombie the way it faces, so from x 29.5 it soon crosses the floor's
    // edge at 30.
    zombie.GetTransform().SetRotation(host::Quaternion::Euler(0, 90, 0));  // facing out over the edge
    s.Throw().SetTarget(s.player);
    s.Throw().Fall();
    s.world.StepSeconds(1.5);
    EXPECT_FALSE(s.Throw().Grounded());
    EXPECT_GT(s.At("Zombie").x, 30.0f);  // past the edge, falling
    s.world.StepSeconds(4);
    ASSERT_TRUE(s.Throw().Grounded());
    EXPECT_EQ(zombie.GetComponent<host::Rigidbody>(), nullptr);
    const host::Vector3 at = s.At("Zombie");
    EXPECT_NEAR(at.y, 0, 1e-3f);
    // Between 25 and 30 means back on the floor and near the throwing point, not merely somewhere
    // on the map.
    EXPECT_LT(at.x, 30.0f);
    EXPECT_GT(at.x, 25.0f);
    // Four seconds cover the 3.5 s of lying down, which still apply after being put back on the
    // floor.
    s.world.StepSeconds(4);
    EXPECT_TRUE(s.Fighting());
}

}  // namespace
}  // namespace game::testing
