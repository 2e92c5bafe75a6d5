/*
 * Runs a simple chaser that bites what stays inside its trigger, and a runner that only follows,
 * in scenes built without a standard zombie. The chaser is assembled from JSON by one helper,
 * placed beside the player, a stranger or nobody, and then stepped through biting, losing its
 * victim and dying. The death tests follow its model, which leaves the chaser, becomes a ragdoll
 * and is later removed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/AIEnemy.h"
#include "game/enemies/ZombieFollowController.h"
#include "game/enemies/ZombieScene.h"
#include "host/physics/Rigidbody.h"

namespace game::testing {
namespace {

/// A chaser at `position` biting the player's layer: a trigger sphere, a body of 2 hit points and
/// a rig; with a model, the rig's limb lies under it and the model shrinks away after the death.
std::string Chaser(const std::string& position = "[0, 0, 3]", const std::string& target = "/Player",
                   bool model = true) {
    // Paths without a leading slash start at the chaser itself, so the rig finds the limb and the
    // animator under it. Without a model both references are left out, and the rig has to cope
    // with having neither.
    const std::string rig = model ? R"({"type": "Rig", "_rigidbodies": ["Model/Limb"], "_animator": "Model"})"
                                  : R"({"type": "Rig"})";
    const std::string children = model ? R"([{"name": "Model", "components": [{"type": "Animator"},
                        {"type": "BodyDisappear", "_body": "/Chaser"}],
                       "children": [{"name": "Limb", "position": [0, 1, 0], "components": [
                           {"type": "Rigidbody", "_mass": 1, "_isKinematic": true}, {"type": "SphereCollider", "_radius": 0.2}]}]}])"
                                       : "[]";
    // The attack mask 256 is 1 << 8, the bit of layer 8, where the player and the stranger are. An
    // empty target is written as a JSON null rather than as an empty path.
    return R"(, {"name": "Chaser", "layer": 9, "position": )" + position + R"(, "components": [
        {"type": "NavMeshAgent", "_speed": 3},
        {"type": "SphereCollider", "_isTrigger": true, "_radius": 1, "_center": [0, 1, 0]},
        {"type": "Body", "_hpCount": 2},
        {"type": "AIEnemy", "_attackLayer": 256, "_body": ".", "_target": )" +
           (target.empty() ? "null" : "\"" + target + "\"") + "}, " + rig + R"(],
      "children": )" + children + "}";
}

TEST(AIEnemy, BitesWhatStaysInsideOnceASecondAndStopsWhenItLeaves) {
    ZombieScene s({}, "[0, 0, 0]", Chaser("[0, 0, 0.5]"));
    s.world.StepSeconds(3.5);
    EXPECT_EQ(s.Hp(), 96) << "bites at 0, 1, 2 and 3 s";
    // The target is cleared before the player moves away; otherwise the chaser would run after it
    // and could bite again during the two seconds.
    s.world.Find("Chaser")->GetComponent<AIEnemy>()->SetTarget(nullptr);
    s.MovePlayer({0, 0, -20});
    s.world.StepSeconds(2);
    EXPECT_EQ(s.Hp(), 96);
}

// The stranger overlaps the chaser on the attacked layer but carries no Body, so a bite must pass
// it by. The player then takes its place, is bitten once for 1 hit point, and is destroyed while
// still inside, which must not break the later bites.
TEST(AIEnemy, AColliderWithoutABodyOrADestroyedBodyIsNotBitten) {
    const std::string stranger = R"(, {"name": "Stranger", "layer": 8, "position": [10, 0, 10],
        "components": [{"type": "BoxCollider", "_isTrigger": true}]})";
    ZombieScene s({}, "[-10, 0, -10]", Chaser("[10, 0, 10]", "") + stranger);
    s.world.StepSeconds(1.5);
    EXPECT_EQ(s.Hp(), 100);

    s.MovePlayer({10, 0, 10.5});
    s.world.Find("Stranger")->GetTransform().SetPosition({-10, 0, -10});
    s.world.Step();
    s.world.Step();
    EXPECT_EQ(s.Hp(), 99);
    s.world.Destroy(*s.player);
    s.world.StepSeconds(2);  // the exit of a destroyed object never comes
    EXPECT_TRUE(s.world.Find("Chaser"));
}

TEST(AIEnemy, DiesIntoARagdollWhoseModelStaysAndShrinksAwayAfterASecond) {
    ZombieScene s({}, "[-10, 0, -10]", Chaser("[5, 0, 5]", ""));
    // The model is fetched before the death because it is reached through the chaser, which is
    // gone one step later.
    host::GameObject& model = s.world.Find("Chaser")->GetTransform().Find("Model")->GetGameObject();
    s.world.Find("Chaser")->GetComponent<Body>()->TakeDamage(2, 0, 0);
    s.world.Step();
    EXPECT_FALSE(s.world.Find("Chaser"));
    // Comparing addresses proves that the same model object survived, not a copy. The assertion
    // stops the test otherwise, since the reference is used below.
    ASSERT_EQ(s.world.Find("Model"), &model);
    EXPECT_EQ(model.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(model.GetComponent<host::Animator>()->Enabled());
    EXPECT_FALSE(model.GetTransform().Find("Limb")->GetGameObject().GetComponent<host::Rigidbody>()->IsKinematic());

    // The delay of one second is bracketed: full size just before it, partly shrunk about 0.15 s
    // after it, and gone by about 1.45 s. After the last step the model reference must not be
    // used.
    s.world.StepSeconds(0.95);
    EXPECT_EQ(model.GetTransform().LocalScale(), host::Vector3(1, 1, 1));
    s.world.StepSeconds(0.2);
    const float shrinking = model.GetTransform().LocalScale().x;
    EXPECT_GT(shrinking, 0.05f);
    EXPECT_LT(shrinking, 0.95f);
    s.world.StepSeconds(0.3);
    EXPECT_FALSE(s.world.Find("Model"));
}

TEST(AIEnemy, WithoutAModelItStillRagdollsAndGoes) {
    ZombieScene s({}, "[-10, 0, -10]", Chaser("[5, 0, 5]", "", false));
    s.world.Find("Chaser")->GetComponent<Body>()->TakeDamage(2, 0, 0);
    s.world.Step();
    EXPECT_FALSE(s.world.Find("Chaser"));
}

TEST(ZombieFollowController, RunsAtItsTargetAndStandsWithoutOne) {
    const std::string runner = R"(, {"name": "Runner", "layer": 9, "position": [6, 0, 6], "components": [
        {"type": "NavMeshAgent", "_speed": 3}, {"type": "ZombieFollowController"}],
        "children": [{"name": "Model", "components": [{"type": "Animator"}]}]})";
    ZombieScene s({}, "[-6, 0, -6]", runner);
    EXPECT_EQ(s.Animations("Runner"), (std::vector<int>{1}));
    s.world.StepSeconds(1);
    EXPECT_LT((s.At("Runner") - host::Vector3(6, 0, 6)).Magnitude(), 0.05f);
    s.world.Find("Runner")->GetComponent<ZombieFollowController>()->SetTarget(s.player);
    // At speed 3 along the diagonal, x falls by about 2.1 in one second, from 6 to about 3.9. The
    // limit of 4.5 leaves room for getting up to speed.
    s.world.StepSeconds(1);
    EXPECT_LT(s.At("Runner").x, 4.5f);
}

}  // namespace
}  // namespace game::testing
