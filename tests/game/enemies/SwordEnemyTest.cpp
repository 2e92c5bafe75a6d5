/*
 * Plays a runner with a sword against standing swordsmen on a straight road, to check who strikes
 * first. SwordRoad writes a scene for the given swordsmen, boots the game and presses start; from
 * then on the runner moves 10 units a second, so its x is ten times the elapsed time until
 * something halts it. Each test places swordsmen so that the runner's search, strike and recovery
 * meet the swordsman's reach, draw and slash in a chosen order. The last test needs no running
 * game and checks content only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameHarness.h"
#include "game/action/Movement.h"
#include "game/combat/Body.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PlayerAttacker.h"
#include "host/animation/Animator.h"
#include "host/camera/CameraShaker.h"
#include "host/content/ContentLibrary.h"
#include "host/core/GameObject.h"
#include "host/physics/Rigidbody.h"

namespace game::testing {
namespace {

/// A swordsman of the stretch at `x` on the runner's line.
struct Swordsman {
    // Also the object's name in the scene, so it must differ from the other swordsmen for Alive
    // and Find to pick the right one.
    std::string name;
    float x;
    float z = 0;
    // The distance to the runner at which this swordsman starts to draw; at 2 and x 15 that
    // happens when the runner reaches x 13.
    float hitDistance = 2;
    bool disabled = false;
};

/// Level A: a runner (layer 8, 5 hit points, speed 10 along +x) whose own sword searches 6
/// units around it every 0.1 s; swordsmen (layer 9) draw for 0.3 s and slash for 0.2 s, and
/// leave a broken model of two parts that are blown apart.
struct SwordRoad : GameHarness {
    // The files must be written before Boot reads them, and swordsmen are disabled before the
    // click on start so that they get no chance to act.
    explicit SwordRoad(const std::vector<Swordsman>& swordsmen, float searchRadius = 6) {
        // Gravity is off for both parts, so after the blast they are not also falling.
        folder.Write("templates/broken.json", R"({"name": "Broken", "children": [
            {"name": "Head", "position": [0, 1.6, 0], "components": [{"type": "BoxCollider", "_size": [0.3, 0.3, 0.3]},
                {"type": "Rigidbody", "_mass": 1, "_useGravity": false}]},
            {"name": "Legs", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "_size": [0.3, 1, 0.3]},
                {"type": "Rigidbody", "_mass": 1, "_useGravity": false}]}]})");
        std::string objects;
        for (const Swordsman& s : swordsmen) {
            objects += R"(, {"name": ")" + s.name + R"(", "layer": 9, "position": [)" + std::to_string(s.x) + ", 0, " +
                       std::to_string(s.z) + R"(], "components": [
                {"type": "CapsuleCollider", "_radius": 0.3, "_height": 1.8, "_center": [0, 0.9, 0]},
                {"type": "Animator"}, {"type": "EnemyAnimation", "_animator": "."},
                {"type": "Enemy", "_target": "/Runner", "_enemyAnimation": ".", "_hitDistance": )" +
                       std::to_string(s.hitDistance) + R"(, "_takeSwordDelay": 0.1, "_attackAnimationDelay": 0.3,
                 "_attackDelay": 0.2, "_sword": "Sword", "_hand": "Hand", "_brokenModel": "templates/broken.json",
                 "_rotateToTarget": true, "_explode": true}],
              "children": [{"name": "Sword"}, {"name": "Hand", "position": [0.3, 1.2, 0]}]})";
        }
        // The search mask 512 is 1 << 9, the layer of the swordsmen. The scene is set to restart
        // on the runner's death, which is what Reloaded later detects.
        folder.Write("scenes/a.json", R"({"name": "Level A", "objects": [
            {"template": "templates/ui.json"},
            {"name": "Camera", "components": [{"type": "CameraShaker"}]},
            {"name": "Path", "components": [{"type": "Path", "_controlPoints": [[0, 0, 0], [100, 0, 0]], "_samplesPerSegment": 1}]},
            {"name": "Runner", "layer": 8, "components": [
                {"type": "Movement", "_pathSource": "/Path", "_speed": 10},
                {"type": "CapsuleCollider", "_radius": 0.25, "_height": 1.8, "_center": [0, 0.9, 0]},
                {"type": "Rigidbody", "_isKinematic": true},
                {"type": "Body", "_hpCount": 5},
                {"type": "DieChecker", "_body": ".", "_movement": ".", "_bodyTransform": "Model", "_rig": "Model",
                 "_restartScene": true},
                {"type": "PlayerAttacker", "_searchRadius": )" + std::to_string(searchRadius) +
                                              R"(, "_searchDelay": 0.1, "_searchLayer": 512}],
             "children": [{"name": "Model", "components": [{"type": "Rig"}]}]})" +
                                              objects + "]}");
        Returning(0);
        Boot();
        // Content errors are reported as failures with their text, since they would otherwise
        // surface only as puzzling results further on.
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        for (const Swordsman& s : swordsmen) {
            if (s.disabled) Find<Enemy>(s.name).Disable();
        }
        Click("Menu/Start");
        // Taken after the start click, so loads made while booting and starting do not count as a
        // restart.
        loads = Scenes().LoadCount();
    }
    bool Alive(const std::string& name) { return world.Find(name) != nullptr; }
    int Hp() { return Find<Body>("Runner").CurrentHitPoints(); }
    bool Reloaded() { return Scenes().LoadCount() > loads; }
    int loads = 0;
};

TEST(SwordEnemy, TheRunnerStrikesASwordsmanBeforeItsReachAndBlowsItsPartsAway) {
    SwordRoad r({{"Sword", 15}});
    // The swordsman at 15 comes within 6 units at x 9, t 0.9, and a search follows within 0.1 s.
    // The strike lands by about t 1.25, before the runner gets to x 13 at t 1.3, where the
    // swordsman would begin to draw.
    r.world.StepSeconds(1.02);  // chosen at the first search within 6 units
    ASSERT_TRUE(r.Alive("Sword"));
    EXPECT_EQ(r.Find<PlayerAttacker>("Runner").Target(), r.world.Find("Sword"));
    r.world.StepSeconds(0.3);  // the strike, 0.25 s later
    EXPECT_FALSE(r.Alive("Sword"));
    host::GameObject* broken = r.world.Find("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_NEAR(broken->GetTransform().Position().x, 15, 1e-3f);
    // The blast comes from the killer's side: both parts fly on along +x.
    r.world.StepSeconds(0.1);
    // The blast's direction is told from velocity rather than position, as the parts have had
    // little time to move.
    for (const char* part : {"Head", "Legs"}) EXPECT_GT(r.Find<host::Rigidbody>(part).Velocity().x, 0.5f) << part;
    EXPECT_EQ(r.Find<host::CameraShaker>("Camera").History().size(), 1u);
    EXPECT_FLOAT_EQ(r.Find<Movement>("Runner").CurrentSpeed(), 10);
    EXPECT_EQ(r.Hp(), 5);
}

// The first kill at about t 1.25 leaves the runner recovering when it comes within 2 units of the
// second swordsman. It cannot strike in time, so the draw and slash run their course from t 1.7 to
// about 2.2.
TEST(SwordEnemy, ASwordsmanReachedDuringTheRecoveryHaltsTheRunAndItsSlashKills) {
    SwordRoad r({{"First", 15}, {"Second", 19}});
    r.world.StepSeconds(1.3);
    ASSERT_FALSE(r.Alive("First"));
    ASSERT_TRUE(r.Find<PlayerAttacker>("Runner").Reloading());
    r.world.StepSeconds(0.45);  // reached at x 17, t 1.7
    EXPECT_LT(r.Find<Movement>("Runner").CurrentSpeed(), 10);
    EXPECT_EQ(r.Hp(), 5);
    EXPECT_EQ(r.Find<host::Animator>("Second").GetInteger("animation"), 1);  // drawing
    r.world.StepSeconds(0.55);  // draw 0.3 s, slash 0.2 s
    // The runner's object itself is gone after the death, so the test asks whether it exists
    // instead of reading its hit points.
    EXPECT_FALSE(r.Alive("Runner"));  // five hit points: the slash kills
    r.world.StepSeconds(1);
    EXPECT_TRUE(r.Reloaded());
}

TEST(SwordEnemy, ASwordsmanKilledDuringItsDrawDealsNothing) {
    // A reach of 5 starts the draw at t 1.0, and the slash would land 0.5 s later, at 1.5. The
    // runner chose its target shortly before and strikes by about 1.25, in between.
    SwordRoad r({{"Sword", 15, 0, 5}});
    r.world.StepSeconds(1.05);  // reached at x 10, t 1.0: drawing
    EXPECT_TRUE(r.Alive("Sword"));
    r.world.StepSeconds(1.5);
    EXPECT_FALSE(r.Alive("Sword"));
    EXPECT_EQ(r.Hp(), 5);
    // The run stays halted: only the finish or a move sets it going again.
    EXPECT_FLOAT_EQ(r.Find<Movement>("Runner").CurrentSpeed(), 0);
}

TEST(SwordEnemy, TwoSwordsmenInReachAreTakenInTurnAfterTheRecovery) {
    SwordRoad r({{"Left", 15, -0.5f, 0.5f}, {"Right", 15, 0.5f, 0.5f}});
    Movement& run = r.Find<Movement>("Runner");
    r.world.StepSeconds(1.2);  // x 11: both within the search, neither within its reach
    // Halting here, about 3 units short, keeps the runner out of both reaches of 0.5 and both
    // swordsmen inside its search; at full speed it would run past them while recovering.
    run.Stop();
    r.world.StepSeconds(0.3);
    // The two are equally far from the runner's line, so the test does not say which falls first,
    // only that exactly one of them is left.
    ASSERT_NE(r.Alive("Left"), r.Alive("Right"));
    r.world.StepSeconds(0.9);
    EXPECT_NE(r.Alive("Left"), r.Alive("Right"));  // still recovering
    r.world.StepSeconds(0.5);
    EXPECT_FALSE(r.Alive("Left") || r.Alive("Right"));
    EXPECT_EQ(r.Hp(), 5);
}

TEST(SwordEnemy, ADisabledSwordsmanNeverAttacks) {
    // A search radius of 0 keeps the runner from striking. It passes x 5 at t 0.5, well inside the
    // reach of 3, so an enabled swordsman would have halted it.
    SwordRoad r({{"Sword", 5, 0, 3, true}}, 0);
    r.world.StepSeconds(2);
    EXPECT_TRUE(r.Alive("Sword"));
    EXPECT_FLOAT_EQ(r.Find<Movement>("Runner").CurrentSpeed(), 10);
    EXPECT_EQ(r.Hp(), 5);
}

// Head has a Rigidbody and Cloak has none, and the model is set to explode, so exactly one error
// is due. Its pointer counts from 0: component 2 is the Enemy, after the Animator and the
// EnemyAnimation.
TEST(SwordEnemy, CheckNamesABodilessPartOfAnExplodingBrokenModel) {
    host::testing::ContentFolder folder;
    folder.Write("game.json", R"({"scenes": ["scenes/road.json"]})");
    folder.Write("templates/broken.json", R"({"name": "Broken", "children": [
        {"name": "Head", "components": [{"type": "Rigidbody"}]}, {"name": "Cloak"}]})");
    folder.Write("scenes/road.json", R"({"objects": [{"name": "Sword", "components": [
        {"type": "Animator"}, {"type": "EnemyAnimation", "_animator": "."},
        {"type": "Enemy", "_target": ".", "_enemyAnimation": ".", "_sword": ".", "_hand": ".",
         "_brokenModel": "templates/broken.json", "_explode": true}]}]})");
    std::vector<std::string> errors;
    for (const auto& e : host::CheckContent(folder.Dir())) errors.push_back(e.ToString());
    // The count is asserted, not just expected, because errors[0] is read next and an empty list
    // would make that access invalid.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scenes/road.json: /objects/0/components/2/_brokenModel: child Cloak of the exploding "
                             "broken model has no Rigidbody"),
              std::string::npos)
        << errors[0];
}

}  // namespace
}  // namespace game::testing
