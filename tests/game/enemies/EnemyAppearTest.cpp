/*
 * Follows a zombie of the Appear kind from hiding under the floor to fighting on it. AppearScene
 * builds the zombie with its burst and crack templates; moving the player close makes the detector
 * find it, and from then on the tests only step time and check the stages. Those are hidden,
 * bursting out, landed and released. The step lengths add up, so changing one shifts the stage
 * that later checks look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/EnemyAppear.h"
#include "game/enemies/ZombieScene.h"
#include "host/camera/CameraShaker.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/ParticleSystem.h"

namespace game::testing {
namespace {

using V = std::vector<int>;

// A zombie of detector type Appear at `at`, its burst effect and crack decal.
ZombieParts Appearing(const std::string& at) {
    ZombieParts z;
    z.position = at;
    z.detector = R"(, "_type": "Appear", "_enemyAppear": ".", "_initOnStart": true, "_collider": ".")";
    z.controller = R"(, "_enemyAppear": ".")";
    z.components = R"(, {"type": "EnemyAppear", "_groundLayer": 64, "_animator": "Model", "_model": "Model",
        "_effect": "templates/burst.json", "_cracks": "templates/cracks.json", "_effectColor": [1, 0, 0, 1],
        "_mainCollider": ".", "_agent": "."})";
    return z;
}

// Prepare() and Appearing() need no scene of their own, because their results feed the base class
// constructor.
struct AppearScene : ZombieScene {
    explicit AppearScene(const std::string& at, const std::string& playerAt)
        : ZombieScene(Prepare(), {Appearing(at)}, playerAt) {}

    static ZombieScene::Files Prepare() {
        return {{"templates/burst.json",
                 R"({"name": "Burst", "components": [{"type": "ParticleSystem", "_playOnAwake": false}]})"},
                {"templates/cracks.json", R"({"name": "Cracks"})"}};
    }

    host::GameObject& Zombie() { return Object("Zombie"); }
    // True only when the model, the agent and the capsule are all off; one of them left on makes
    // it false.
    bool Hidden() {
        host::GameObject& z = Zombie();
        return !z.GetTransform().Find("Model")->GetGameObject().ActiveSelf() &&
               !z.GetComponent<host::NavMeshAgent>()->Enabled() && !z.GetComponent<host::CapsuleCollider>()->Enabled();
    }
    std::vector<host::CameraShake> Shakes() { return Find<host::CameraShaker>("Camera").History(); }
};

TEST(EnemyAppear, WaitsUnderTheFloorThenBurstsOutAndChases) {
    // The player starts 28 away, so nothing wakes the zombie during the first second.
    AppearScene s("[3, 0, 0]", "[0, 0, 28]");
    s.world.StepSeconds(1);
    EXPECT_TRUE(s.Hidden());
    // It waits 3 below the floor, while the cracks lie 0.05 above the floor over the same spot.
    EXPECT_NEAR((s.At("Zombie") - host::Vector3(3, -3, 0)).Magnitude(), 0, 1e-3f);
    ASSERT_NE(s.world.Find("Cracks"), nullptr);
    EXPECT_NEAR((s.At("Cracks") - host::Vector3(3, 0.05f, 0)).Magnitude(), 0, 1e-3f);
    EXPECT_EQ(s.world.Find("Burst"), nullptr);

    s.MovePlayer({3, 0, 5});
    s.world.StepSeconds(0.35);  // found, turned for 0.2 s, three frames of setting up
    ASSERT_NE(s.world.Find("Burst"), nullptr);
    EXPECT_EQ(s.world.Find("Cracks"), nullptr);
    EXPECT_EQ(s.Find<host::ParticleSystem>("Burst").StartColor(), host::Color(1, 0, 0, 1));
    // On its way up it plays animation 4 at double speed, and its capsule stays off until it is
    // released.
    EXPECT_EQ(s.Animations(), (V{4}));
    EXPECT_FLOAT_EQ(s.Animator().Speed(), 2);
    EXPECT_FALSE(s.Zombie().GetComponent<host::CapsuleCollider>()->Enabled());
    EXPECT_TRUE(s.Shakes().empty());

    s.world.StepSeconds(0.5);  // landed
    EXPECT_EQ(s.Animations(), (V{4, 0}));
    // The camera shakes once, on landing; the check before the landing found no shake.
    ASSERT_EQ(s.Shakes().size(), 1u);
    EXPECT_FLOAT_EQ(s.Shakes()[0].magnitude, 2);
    EXPECT_NEAR(s.At("Zombie").y, 0, 0.05f);
    EXPECT_FALSE(s.Follower().Following());

    s.world.StepSeconds(0.55);  // released after the 0.5 s delay: chasing the target 5 away
    EXPECT_EQ(s.Animations(), (V{4, 0, 1}));
    EXPECT_FLOAT_EQ(s.Animator().Speed(), 1);
    EXPECT_TRUE(s.Zombie().GetComponent<host::CapsuleCollider>()->Enabled());
    EXPECT_TRUE(s.Zombie().GetComponent<host::NavMeshAgent>()->Enabled());
    EXPECT_TRUE(s.Follower().Following());
    // The component switches itself off once its work is done, and the animator is back at normal
    // speed.
    EXPECT_FALSE(s.Zombie().GetComponent<EnemyAppear>()->Enabled());
}

TEST(EnemyAppear, WithNoFloorBelowItWaitsUnderTheOriginAndComesOutThere) {
    // At x = 100 there is no floor for the ground search to hit, so the position falls back to the
    // origin.
    AppearScene s("[100, 0, 0]", "[0, 0, 28]");
    s.world.Step();
    EXPECT_NEAR((s.At("Zombie") - host::Vector3(0, -3, 0)).Magnitude(), 0, 1e-3f);
    // 1.5 away from the origin, where the zombie comes out, not from x = 100, where it was placed.
    s.MovePlayer({0, 0, 1.5f});  // in range: it will not chase
    s.world.StepSeconds(0.35 + 0.5);
    EXPECT_NEAR((s.At("Zombie") - host::Vector3(0, 0, 0)).Magnitude(), 0, 0.05f);
    s.world.StepSeconds(1);
    EXPECT_FALSE(s.Follower().Following());
    // Released in range, it captures the target straight away instead of following it.
    EXPECT_TRUE(s.Controller().Captured());
}

}  // namespace
}  // namespace game::testing
