/*
 * Runs the bundled runner templates and layer plan in a level made for the test, so that the
 * content files and the code are checked together. Road copies the content into the harness's
 * folder, swaps the scene list of game.json, writes a level around a runner of its own and starts
 * it. A test adds enemies, a chasm or a plane as JSON text, steps to moments worked out from the
 * speed of 10 and the distances, and reads hit points, deaths, speed and reloads. Reloads are
 * counted from the load count noted at the end of the constructor, so start-up does not count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/BundledContent.h"
#include "game/GameHarness.h"
#include "game/action/DieChecker.h"
#include "game/action/Flying.h"
#include "game/action/Movement.h"
#include "game/action/RollAndKill.h"
#include "game/combat/Body.h"
#include "game/enemies/Enemy.h"

#include "host/animation/Animator.h"
#include "host/core/GameObject.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"

namespace game::testing {
namespace {

/// The bundled runner templates and layer plan around a runner of our own: a follower running
/// at 10 along +x carries a rig (`hp` hit points, the level reloaded 1 s after its death) whose
/// own sword searches `searchRadius` around it; `rig` adds components to the rig, `objects`
/// adds objects to the level.
struct Road : GameHarness {
    // `objects` and `rig` are pasted behind an existing entry of a JSON list, so text passed in
    // has to begin with a comma. The default radius of 0 keeps the rig's own sword out of tests
    // that are about something else.
    explicit Road(const std::string& objects, int hp = 5, float searchRadius = 0, const std::string& rig = "") {
        const std::filesystem::path source = std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content";
        std::filesystem::copy(source / "materials", folder.Dir() / "materials", std::filesystem::copy_options::recursive);
        // The recursive option is needed to take subfolders along. The copy creates just the last
        // folder of the target path, so `templates` has to exist in the harness's folder already.
        std::filesystem::copy(source / "templates/runner", folder.Dir() / "templates/runner",
                              std::filesystem::copy_options::recursive);
        std::string game = BundledFile("game.json");
        // Replaces only the text from the key to the first closing bracket after it, so the layers
        // and other settings stay the bundled ones. This relies on the list holding no nested
        // list; if the key is missing, replace throws.
        const std::size_t list = game.find("\"scenes\"");
        game.replace(list, game.find(']', list) + 1 - list,
                     R"("scenes": ["scenes/boot.json", "scenes/tutorial.json", "scenes/a.json", "scenes/b.json", "scenes/bonus.json"])");
        folder.Write("game.json", game);
        folder.Write("scenes/a.json", R"({"name": "Level A", "objects": [
            {"template": "templates/ui.json"},
            {"name": "Camera", "components": [{"type": "CameraShaker"}]},
            {"name": "Ground", "position": [100, -0.25, 0], "components": [{"type": "BoxCollider", "_size": [200, 0.5, 10]}]},
            {"name": "Path", "components": [{"type": "Path", "_controlPoints": [[0, 0, 0], [200, 0, 0]], "_samplesPerSegment": 1}]},
            {"name": "Follower", "components": [{"type": "Movement", "_pathSource": "/Path", "_speed": 10}], "children": [
              {"name": "Rig", "layer": "Player", "components": [
                {"type": "CapsuleCollider", "_radius": 0.23, "_height": 1.86, "_center": [0, 0.938, 0]},
                {"type": "Rigidbody", "_isKinematic": true},
                {"type": "Body", "_hpCount": )" + std::to_string(hp) + R"(},
                {"type": "DieChecker", "_body": ".", "_movement": "/Follower", "_bodyTransform": "Body", "_rig": "Body",
                 "_restartScene": true},
                {"type": "PlayerAttacker", "_searchRadius": )" + std::to_string(searchRadius) +
                                                  R"(, "_searchDelay": 0.1, "_searchLayer": ["Enemy"]},
                {"type": "Animator"},
                {"type": "CharacterAnimation", "global": false, "_animator": "."},
                {"type": "PlayerAnimation", "_animator": "."})" + rig + R"(],
               "children": [{"name": "Body", "components": [{"type": "Rig"}], "children": [
                 {"name": "Hand", "position": [0.3, 1.2, 0], "children": [{"name": "HandStar", "active": false}]}]}]}]})" +
                                                  objects + "]}");
        UseContent();
        Returning(0);
        Boot();
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        Click("Menu/Start");
        // Taken once the level is running, so Reloads starts from 0.
        loads = Scenes().LoadCount();
    }
    /// Places the swordsman template at `x`, `z` against the rig, with `more` after its target.
    static std::string Swordsman(const std::string& name, float x, float z = 0, const std::string& more = "") {
        // The leading comma lets several results be joined and passed as `objects`. `more` follows
        // the Enemy entry inside the component list, so it needs a comma of its own in front.
        return R"(, {"template": "templates/runner/swordsman.json", "name": ")" + name + R"(", "position": [)" +
               std::to_string(x) + ", 0, " + std::to_string(z) + R"(], "rotation": [0, -90, 0],
                 "components": [{"type": "Enemy", "_target": "/Follower/Rig"})" + more + "]}";
    }
    bool Alive(const std::string& name) { return world.Find(name) != nullptr; }
    Movement& Run() { return Find<Movement>("Follower"); }
    int Reloads() { return Scenes().LoadCount() - loads; }
    int loads = 0;
};

// With the enemy at x 15 and a reach of 1, the runner is caught at x 14, 1.4 s in. Draw and slash
// take 0.7 s, so the blow falls near 2.1 s, between the checks at 1.95 and 2.25. It costs 5 hit
// points, which kills the first runner and leaves the second with 3.
TEST(RunnerTemplates, ASwordsmansStrikeKillsAFiveHitPointRunnerAndASurvivedStrikeHaltsTheRunForGood) {
    for (const int hp : {5, 8}) {
        SCOPED_TRACE(hp);
        Road r(Road::Swordsman("Swordsman", 15), hp);
        r.world.StepSeconds(1.3);  // x 13: not yet within its reach of 1
        EXPECT_FLOAT_EQ(r.Run().CurrentSpeed(), 10);
        r.world.StepSeconds(0.25);
        EXPECT_LT(r.Run().CurrentSpeed(), 10);
        // The runner's own rig child is called `Body`, so `Model` finds the swordsman's.
        EXPECT_EQ(r.Find<host::Animator>("Model").GetInteger("animation"), 1);  // drawing
        r.world.StepSeconds(0.4);  // the draw of 0.4 s and the slash of 0.3 s are not over
        EXPECT_EQ(r.Find<Body>("Rig").CurrentHitPoints(), hp);
        r.world.StepSeconds(0.3);
        if (hp == 5) {
            EXPECT_FALSE(r.Alive("Rig"));
            // Death near 2.1 s plus the second before the reload gives 3.1 s, and this wait ends
            // near 3.45. The reload has to come although the rig object is already gone.
            r.world.StepSeconds(1.2);
            EXPECT_EQ(r.Reloads(), 1);
            continue;
        }
        EXPECT_EQ(r.Find<Body>("Rig").CurrentHitPoints(), hp - 5);
        // Noted after the blow and compared 5 s later: the swordsman's animation is back at 0 by
        // then, but the runner has neither speeded up nor crept forward.
        const float x = r.world.Find("Follower")->GetTransform().Position().x;
        r.world.StepSeconds(5);
        EXPECT_FLOAT_EQ(r.Run().CurrentSpeed(), 0);
        EXPECT_FLOAT_EQ(r.world.Find("Follower")->GetTransform().Position().x, x);
        EXPECT_EQ(r.Find<host::Animator>("Model").GetInteger("animation"), 0);
        EXPECT_EQ(r.Reloads(), 0);
    }
}

// A radius of 6 finds the enemy from x 9, at 0.9 s. With up to 0.1 s until the next search and
// 0.25 s for the strike, it falls by about 1.25 s, before the runner comes within the enemy's own
// reach at 1.4 s.
TEST(RunnerTemplates, AStruckSwordsmanBreaksIntoBodiesBlownAwayFromTheRunner) {
    Road r(Road::Swordsman("Swordsman", 15), 5, 6);
    r.world.StepSeconds(1.35);  // chosen 6 units off, struck 0.25 s later
    ASSERT_FALSE(r.Alive("Swordsman"));
    host::GameObject* broken = r.world.Find("BrokenSwordsman");
    ASSERT_NE(broken, nullptr);
    r.world.StepSeconds(0.1);
    const host::Transform& parts = broken->GetTransform();
    ASSERT_GE(parts.ChildCount(), 2);
    // The runner comes from lower x, so away from it means a positive x velocity. That has to hold
    // for the parts one by one, since a single part without a Rigidbody would stay standing in the
    // road.
    for (int i = 0; i < parts.ChildCount(); ++i) {
        const host::GameObject& part = parts.GetChild(i)->GetGameObject();
        const auto* body = part.GetComponent<host::Rigidbody>();
        ASSERT_NE(body, nullptr) << part.Name();
        EXPECT_GT(body->Velocity().x, 0.5f) << part.Name();
    }
    r.world.StepSeconds(4);
    EXPECT_FALSE(r.Alive("BrokenSwordsman"));  // the parts do not pile up along the road
    EXPECT_EQ(r.Find<Body>("Rig").CurrentHitPoints(), 5);
    EXPECT_FLOAT_EQ(r.Run().CurrentSpeed(), 10);
}

// Both enemies carry a checker whose death wins the level, so two kills could report two wins. The
// rig's sword has radius 0, which leaves the stars as its only means of killing them.
TEST(RunnerTemplates, StarsAimedAboveAPairStickInItAndTheirKillWinsTheLevelOnce) {
    const std::string dies = R"(, {"type": "DieChecker", "_bodyTransform": "Model", "_rig": ".", "_restartScene": false})";
    Road r(Road::Swordsman("Left", 24, -1, dies) + Road::Swordsman("Right", 24, 1, dies), 5, 0,
           R"(, {"type": "RollAndKill", "_movement": "/Follower", "_playerAnimation": ".", "_body": "Body",
                 "_targetYPosition": 1.5, "_targetTranslateYDuration": 0.3, "_targetTranslateForwardDuration": 1.2,
                 "_targetRotationDuration": 0.6, "_speedUp": 2, "_surikenModel": "Body/Hand/HandStar",
                 "_suriken": "templates/runner/star.json", "_shootDelays": [0.2, 0.3], "_enemies": ["/Left", "/Right"]})");
    // Collected before the roll, because a death takes the model off its enemy and this path would
    // then lead nowhere. A Ref can also be kept across the steps in which objects are destroyed.
    std::vector<host::Ref<host::Rigidbody>> ragdolls;
    for (const char* name : {"Left", "Right"}) {
        ragdolls.emplace_back(r.world.Find(name)->GetTransform().Find("Model/Mesh")->GetGameObject().GetComponent<host::Rigidbody>());
    }
    r.world.StepSeconds(0.5);
    r.Find<RollAndKill>("Rig").Roll();
    r.world.StepSeconds(3);
    for (const char* name : {"Left", "Right"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(r.Find<DieChecker>(name).Died());
        // A dead enemy stays in the scene as an object, so it must also have lost its ability to
        // strike. The runner's untouched 5 hit points at the end confirm it.
        EXPECT_FALSE(r.Find<Enemy>(name).CanHit());
        const host::Transform& enemy = r.world.Find(name)->GetTransform();
        // The template may give the enemy other children, so they are searched for a
        // SphereCollider instead of expecting the star at a fixed index.
        const auto stuck = [&] {
            for (int i = 0; i < enemy.ChildCount(); ++i) {
                if (enemy.GetChild(i)->GetGameObject().GetComponent<host::SphereCollider>()) return true;
            }
            return false;
        };
        EXPECT_TRUE(stuck());
    }
    for (const auto& body : ragdolls) EXPECT_FALSE(body->IsKinematic());  // fallen
    const std::vector<std::string> reports = r.ReportNames();
    // Counts one name instead of comparing the whole list, so other reports do not affect the
    // result.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "level_finished"), 1);
    EXPECT_EQ(r.Find<Body>("Rig").CurrentHitPoints(), 5);
}

// The trigger is 6 wide around x 23 and so covers x 20 to 26, between the pick-up at 8 and the
// let-go at 30. The same level is also run without the flight, which proves that the chasm does
// kill a runner who stays on the path.
TEST(RunnerTemplates, ThePlaneCarriesThePathFollowerOverAChasm) {
    const std::string chasm = R"(,
        {"name": "Chasm", "layer": "Trigger", "position": [23, 0, 0], "components": [
            {"type": "BoxCollider", "_isTrigger": true, "_size": [6, 2, 10]},
            {"type": "AbbysTrigger", "_movement": "/Follower", "_dieChecker": "/Follower/Rig", "_layer": ["Player"], "_delay": 0.5}]},
        {"template": "templates/runner/plane.json", "position": [0, 8, -20]},
        {"name": "PickUp", "position": [8, 4, 0]}, {"name": "LetGo", "position": [30, 4, 0]}, {"name": "Away", "position": [50, 12, 0]})";
    // `_player` names the follower and not the rig, so the plane lifts the object that follows the
    // path and the rig comes along as its child.
    const std::string flying = R"(, {"type": "Flying", "_movement": "/Follower", "_playerAnimation": ".", "_paroplane": "/Plane",
         "_player": "/Follower", "_startMovePoint": "/PickUp", "_startMoveDuration": 0.85, "_playerStartPositionOffset": [0, -1.6, 0],
         "_startPlayerMoveDuration": 0.4, "_endMovePoint": "/LetGo", "_endMoveDuration": 1.2, "_finishMovePoint": "/Away",
         "_finishMoveDuration": 1, "_collider": "."})";
    for (const bool fly : {true, false}) {
        SCOPED_TRACE(fly ? "flown" : "run");
        Road r(chasm, 5, 0, flying);
        if (fly) r.Find<Flying>("Rig").Activate();
        float highest = 0;
        // Steps one frame at a time to catch the greatest height, wherever in the flight it
        // occurs. The follower is looked up afresh in every pass and skipped when it is not there.
        for (int i = 0; i < 60 * 2; ++i) {
            r.world.Step();
            if (r.Alive("Follower")) highest = std::max(highest, r.world.Find("Follower")->GetTransform().Position().y);
        }
        if (!fly) {
            r.world.StepSeconds(0.6);  // in at x 20, down 0.5 s later
            EXPECT_TRUE(r.Find<DieChecker>("Rig").Died());
            r.world.StepSeconds(1);
            EXPECT_EQ(r.Reloads(), 1);
            continue;
        }
        EXPECT_GT(highest, 2);  // hanging below the plane
        r.world.StepSeconds(2);
        ASSERT_TRUE(r.Alive("Rig"));
        EXPECT_FALSE(r.Find<DieChecker>("Rig").Died());
        const host::Transform& follower = r.world.Find("Follower")->GetTransform();
        // 32 lies beyond the chasm's far edge at 26 and the let-go at 30, so the follower was not
        // only carried across but has run on by itself.
        EXPECT_GT(follower.Position().x, 32);
        EXPECT_NEAR(follower.Position().y, 0, 1e-3f);
        EXPECT_NEAR(r.Run().CurrentSpeed(), 10, 1e-3f);
        // The checks above look at the follower alone, so a rig left behind in the air or on the
        // plane would escape them without this one.
        EXPECT_EQ(r.world.Find("Rig")->GetTransform().Parent(), &follower);
    }
}

}  // namespace
}  // namespace game::testing
