/*
 * Performs single boss actions against a player and checks their timing, damage, animation codes
 * and markers. Actions builds the boss scene, Ready loads an action template and hands it the
 * boss, player, animator and attack points, and Perform starts its routine on the boss. That order
 * matters, since Ready looks up objects that Build creates. The tests then step the world to the
 * moments of interest and read the state left on the boss, the player, the circle and the cracks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/bosses/BossBomb.h"
#include "game/bosses/BossInjectorAttackForward.h"
#include "game/bosses/BossJumpAndAttack.h"
#include "game/bosses/BossJumpAndHit.h"
#include "game/bosses/BossJumpAppear.h"
#include "game/bosses/BossMeleeAttack.h"
#include "game/bosses/BossMove.h"
#include "game/bosses/BossSpewAttack.h"
#include "game/core/Log.h"
#include "game/bosses/BossScene.h"
#include "host/content/ContentLibrary.h"
#include "host/content/Instantiate.h"
#include "host/camera/CameraShaker.h"
#include "host/physics/ParticleSystem.h"
#include "host/physics/Rigidbody.h"
#include "host/services/Logger.h"

namespace game::testing {
namespace {

// A boss armed by hand: the test readies one action against the player and starts its
// performance on the boss, as the controller does.
struct Actions : BossScene {
    // Hand is index 0 and Mouth index 1, which is what the action templates' point indices refer
    // to. Actions are given the address of this list, so it has to stay in place while they are in
    // use.
    std::vector<host::Ref<host::Transform>> points;

    void Build(const std::string& actionFile, const std::string& actionText, host::Vector3 player = {0, 0, 10},
               bool markers = true, const std::string& extra = "", const std::string& playerComponents = "") {
        // The boss's own controller gets nothing but the idle action, so the strikes seen in a
        // test come from the action the test performs.
        folder.Write("templates/idle.json", R"({"name": "Idle", "components": [{"type": "BossIdle"}]})");
        folder.Write(actionFile, actionText);
        BossScene::Build(R"(, "_idle": "templates/idle.json", "_sequence": true, "_sequenceAttacks": ["templates/idle.json"])",
                         player, markers, 100, extra, playerComponents);
        points = {&world.Find("Hand")->GetTransform(), &world.Find("Mouth")->GetTransform()};
    }

    // Makes the action ready to perform without starting it. Template errors become test failures
    // with their text, and the action's Init receives the same things for each type, so a test
    // only names the class and the file.
    template <class A>
    A& Ready(const std::string& file) {
        std::vector<host::ContentError> errors;
        host::Template t = Scenes().Content()->LoadTemplate(file, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
        A* action = host::Instantiate<A>(t, {}, host::Quaternion::Identity());
        action->Init(world.Find("Boss"), world.Find("Player"), &Find<host::Animator>("Model"), &points);
        return *action;
    }

    // The routine belongs to the boss and not to the action's object. Its first stretch runs
    // inside this call, which lets tests check codes and markers before stepping a frame.
    host::RoutineHandle Perform(IBossAction& action) { return boss->StartRoutine(action.Act()); }
    void MovePlayer(host::Vector3 to) { world.Find("Player")->GetTransform().SetPosition(to); }
    int Hp() { return Player().CurrentHitPoints(); }
};

// A bare run of JSON fields, without braces or outer commas, to be pasted after a component's
// type. The layer value is a mask: 256 is 1 << 8, layer 8.
const char* kStrike = R"("_playerLayer": 256, "_damage": 5, "DangerType": "EnemyBoss_2")";

TEST(BossJumpAndAttack, MarksEightTenthsOfTheWayLandsAtSevenTenthsAndStrikesWhereItLands) {
    // The player stays 3 units beyond the landing spot (out of reach), or steps next to it.
    struct Case {
        float playerZ;
        int hp;
    };
    // Both cases start with the player at z 10, so the marker is at 8 and the landing at 7. A
    // player left at 10 is 3 away from the landing, beyond the radius of 2; one at 8.5 is 1.5 away
    // and loses 5 of 100.
    for (const Case c : {Case{10, 100}, Case{8.5f, 95}}) {
        Actions s;
        s.Build("templates/leap.json", std::string(R"({"name": "Leap", "components": [{"type": "BossJumpAndAttack", )") +
                                           kStrike + R"(, "_attackDelay": 1, "_attackRadius": 2}]})");
        auto& leap = s.Ready<BossJumpAndAttack>("templates/leap.json");
        host::RoutineHandle act = s.Perform(leap);
        EXPECT_EQ(s.Code(), 2);
        EXPECT_EQ(s.CracksPos(), host::Vector3(0, 0, 8));
        EXPECT_EQ(s.CracksSize(), 0) << "drawn only on landing";
        EXPECT_EQ(s.CirclePos(), host::Vector3(0, 0, 8));
        // The circle's size is a diameter, twice the attack radius of 2.
        EXPECT_FLOAT_EQ(s.CircleSize(), 4);
        // Moving the player only after the action has begun shows that the landing spot was fixed
        // at the start and does not follow.
        s.MovePlayer({0, 0, c.playerZ});
        s.world.StepSeconds(1.0);
        EXPECT_NEAR(s.BossAt().Position().z, 7, 1e-3f);
        EXPECT_EQ(s.Hp(), c.hp);
        EXPECT_EQ(s.Code(), 0);
        EXPECT_FLOAT_EQ(s.CracksSize(), 4);
        EXPECT_EQ(s.CircleSize(), 0);
        EXPECT_EQ(s.Find<host::CameraShaker>("Camera").History().back().magnitude, 4);
        // The cracks outlive the strike by about a second, and the routine ends only once they are
        // gone.
        s.world.StepSeconds(1.02);
        EXPECT_EQ(s.CracksSize(), 0);
        EXPECT_FALSE(act.IsRunning());
    }
}

TEST(BossMeleeAttack, HurtsOncePerPlayerColliderInsideTheRadiusAndNothingOutside) {
    struct Case {
        host::Vector3 player;
        int hp;
    };
    // The extra box gives the player a second collider. A strike within the radius therefore lands
    // twice, 2 times 5, and takes 100 down to 90, while at distance 10 nothing is touched.
    for (const Case c : {Case{{0, 0, 10}, 100}, Case{{0, 0, 1.5f}, 90}}) {
        Actions s;
        s.Build("templates/blow.json", std::string(R"({"name": "Blow", "components": [{"type": "BossMeleeAttack", )") +
                                           kStrike + R"(, "_attackDelay": 0.5, "_attackRadius": 2}]})",
                c.player, true, "", R"(, {"type": "BoxCollider", "_isTrigger": true, "_center": [0, 1, 0]})");
        auto& blow = s.Ready<BossMeleeAttack>("templates/blow.json");
        s.Perform(blow);
        EXPECT_EQ(s.Code(), 1);
        EXPECT_FLOAT_EQ(s.CircleSize(), 4);
        s.world.StepSeconds(0.52);
        EXPECT_EQ(s.Hp(), c.hp);
        // An unhurt player still reads EnemyFastMove, so the first case also proves that the cause
        // of damage was not overwritten.
        EXPECT_EQ(s.Player().lastAttackType, c.hp < 100 ? DangerType::EnemyBoss_2 : DangerType::EnemyFastMove);
        EXPECT_EQ(s.Code(), 0);
    }
}

TEST(BossMove, APlayerAlreadyNearEndsAtOnceAndOneGoneMidWalkEndsTheWalk) {
    Actions s;
    // The player is 2.5 away, inside the move radius of 3, so the first walk has nowhere to go.
    s.Build("templates/walk.json", R"({"name": "Walk", "components": [{"type": "BossMove", "_moveRadius": 3}]})",
            {0, 0, 2.5f});
    auto& walk = s.Ready<BossMove>("templates/walk.json");
    auto log = std::make_shared<host::MemoryLogSink>();
    s.world.GetLog().AddSink(log);
    // Code 3 is planted beforehand; finding it unchanged afterwards shows that a walk that ends at
    // once never touches the animation.
    s.Find<host::Animator>("Model").SetInteger("animation", 3);
    // The debug switch is shared by all code that logs, so it is on only while the routine starts.
    // That is enough, because the walk ends within that call, and its message is then the last
    // entry.
    Log::debug = true;
    host::RoutineHandle act = s.Perform(walk);
    Log::debug = false;
    EXPECT_FALSE(act.IsRunning()) << "ended in the frame it began";
    ASSERT_FALSE(log->Entries().empty());
    EXPECT_EQ(host::Logger::StripRichText(log->Entries().back().text), "IN F*** RADIUS");
    EXPECT_EQ(s.Code(), 3);

    // The same action is performed a second time, so a finished walk must leave nothing behind
    // that blocks the next one.
    s.MovePlayer({0, 0, 20});
    act = s.Perform(walk);
    s.world.StepFrames(3);
    EXPECT_TRUE(walk.Following());
    EXPECT_EQ(s.Code(), 4);
    // The target vanishes in the middle of the walk; the routine has to notice this and end by
    // itself.
    s.world.Destroy(*s.world.Find("Player"));
    s.world.StepFrames(2);
    EXPECT_FALSE(walk.Following());
    EXPECT_FALSE(act.IsRunning());
}

TEST(BossInjectorAttackForward, ThreeBombsFromOnePointSixFiveSecondsThenEveryPointSevenSevenPushedByDistance) {
    struct Case {
        host::Vector3 player;
        float push;  // distance to the player less 2
    };
    // The push grows with distance: a player at (3, 0, 10) is sqrt(9 + 100), about 10.44, away and
    // gives 8.44. At distance 1 the result is -1, so the bomb goes backwards; the value is not
    // held at zero.
    for (const Case c : {Case{{3, 0, 10}, std::sqrt(109.0f) - 2}, Case{{1, 0, 0}, -1}}) {
        Actions s;
        s.folder.Write("templates/boom.json", R"({"name": "Boom"})");
        s.folder.Write("templates/bomb.json", R"({"name": "Bomb", "components": [
            {"type": "Rigidbody", "_useGravity": false}, {"type": "SphereCollider", "_radius": 0.1},
            {"type": "BossBomb", "_playerLayer": 256, "_radius": 1, "_effect": "templates/boom.json"}]})");
        s.Build("templates/shots.json", R"({"name": "Shots", "components": [{"type": "BossInjectorAttackForward",
            "actionPointIndex": 1, "_bomb": "templates/bomb.json", "_damage": 3, "_attackCount": 3}]})",
                c.player);
        auto& shots = s.Ready<BossInjectorAttackForward>("templates/shots.json");
        const double start = s.Now();
        host::RoutineHandle act = s.Perform(shots);
        std::vector<double> times;
        std::vector<BossBomb*> seen;
        // The limit of 5 seconds keeps a routine that never ends from hanging the test; three
        // bombs need only about 3.2.
        while (act.IsRunning() && s.Now() - start < 5) {
            s.world.Step();
            for (BossBomb* b : s.world.AllOfType<BossBomb>()) {
                // Bombs stay in the world for many frames, so each is timed and measured only when
                // first met.
                if (std::find(seen.begin(), seen.end(), b) != seen.end()) continue;
                seen.push_back(b);
                times.push_back(s.Now() - start);
                EXPECT_EQ(b->Damage(), 3);
                EXPECT_EQ(s.Code(), 1);
                // The time is noted before this extra step, which lets physics turn the push into
                // a velocity. One step is far shorter than the 0.77 gap, so no bomb is missed.
                s.world.Step();
                const host::Vector3 v = b->GetComponent<host::Rigidbody>()->Velocity();
                EXPECT_NEAR(v.z, c.push, 0.05f);
                // No sideways speed even with the player at x 3: the bomb flies straight along z
                // and is not aimed.
                EXPECT_NEAR(v.x, 0, 1e-3f);
            }
        }
        ASSERT_EQ(times.size(), 3u);
        EXPECT_NEAR(times[0], 1.65, 0.02);
        EXPECT_NEAR(times[1] - times[0], 0.77, 0.02);
        EXPECT_NEAR(times[2] - times[1], 0.77, 0.02);
    }
}

TEST(BossJumpAppear, TheCircleChasesThePlayerThenTheBossDropsOntoItAndTheCracksGoTwoSecondsLater) {
    Actions s;
    s.Build("templates/drop.json", std::string(R"({"name": "Drop", "components": [{"type": "BossJumpAppear", )") +
                                       kStrike + R"(, "_attackDelay": 2, "_attackRadius": 2, "_speed": 0.1}]})");
    // The boss waits high above the arena before the action starts, so its fall can be followed by
    // height.
    s.BossAt().SetPosition({0, 50, 0});
    auto& drop = s.Ready<BossJumpAppear>("templates/drop.json");
    const double start = s.Now();
    s.Perform(drop);
    EXPECT_EQ(s.CirclePos(), host::Vector3(0, 0, 10));
    s.MovePlayer({6, 0, 10});
    s.world.StepSeconds(1);
    EXPECT_NEAR(s.CirclePos().x, 6, 0.05f) << "the circle caught up";
    // One second in, the player moves again, leaving the circle time to follow to z 4 before the
    // drop settles the landing.
    s.MovePlayer({6, 0, 4});
    while (s.Code() != 4) s.world.Step();
    EXPECT_NEAR(s.Now() - start, 1.5, 0.02);
    // The animation changes half a second before the fall, so the boss must still be near its
    // starting height of 50.
    EXPECT_GT(s.BossAt().Position().y, 49);
    while (s.BossAt().Position().y > 40) s.world.Step();
    EXPECT_NEAR(s.Now() - start, 2, 0.02);
    // Read once the boss is already falling; the later checks show that it lands on this spot and
    // that the cracks open there.
    const host::Vector3 landing = s.CirclePos();
    EXPECT_NEAR(landing.z, 4, 0.1f);
    while (s.CracksSize() == 0) s.world.Step();
    EXPECT_NEAR(s.Now() - start, 2.05, 0.02);
    EXPECT_NEAR((s.BossAt().Position() - landing).Magnitude(), 0, 1e-3f);
    EXPECT_EQ(s.CracksPos(), landing);
    EXPECT_EQ(s.Hp(), 95) << "the player stood under the circle";
    EXPECT_EQ(s.Code(), 0);
    while (s.CracksSize() > 0) s.world.Step();
    // The cracks appeared at 2.05 and stay for 2 seconds.
    EXPECT_NEAR(s.Now() - start, 4.05, 0.03);
}

TEST(BossSpewAttack, TheBossTurnsToThePlayerUnlessTheActionSpinsItsOwnObject) {
    // Without spin the boss itself turns toward the player at +x; with spin the boss keeps its yaw
    // and the action's own object turns.
    for (const bool spin : {false, true}) {
        Actions s;
        s.folder.Write("templates/spit.json", R"({"name": "Spit", "components": [{"type": "ParticleSystem"}]})");
        s.Build("templates/spew.json", std::string(R"({"name": "Spew", "components": [{"type": "BossSpewAttack",
            "_effect": "templates/spit.json", "_actionPointIndex": 1, "_rotateAround": )") +
                                           (spin ? "true" : "false") + "}]}",
                {10, 0, 0});
        auto& spew = s.Ready<BossSpewAttack>("templates/spew.json");
        // The effect exists as soon as the action is ready, before it is performed, and hangs on
        // attack point 1, the mouth.
        ASSERT_NE(spew.Effect(), nullptr);
        EXPECT_EQ(&spew.Effect()->GetTransform().Parent()->GetGameObject(), s.world.Find("Mouth"));
        s.Perform(spew);
        EXPECT_EQ(s.Code(), 3);
        s.world.StepSeconds(1.52);
        EXPECT_TRUE(spew.Effect()->IsPlaying());
        s.world.StepSeconds(3);
        EXPECT_EQ(s.Code(), 0);
        const float bossYaw = s.BossAt().EulerAngles().y;
        const float ownYaw = spew.GetTransform().EulerAngles().y;
        if (spin) {
            EXPECT_NEAR(bossYaw, 0, 1e-3f);
            // The spin is 10 degrees a second, and after 1.52 plus 3 seconds it has turned about
            // 45.
            EXPECT_NEAR(ownYaw, 10 * 4.5f, 0.5f);
        } else {
            EXPECT_GT(bossYaw, 20) << "turning toward +x";
            EXPECT_NEAR(ownYaw, 0, 1e-3f);
        }
    }
}

TEST(BossActions, ALevelWithoutMarkersStrikesWithoutThemAndSaysSoOnce) {
    Actions s;
    auto log = std::make_shared<host::MemoryLogSink>();
    // The sink is added before the scene is built, so warnings raised while loading or readying
    // are counted as well.
    s.world.GetLog().AddSink(log);
    s.Build("templates/hit.json", std::string(R"({"name": "Hit", "components": [{"type": "BossJumpAndHit", )") +
                                      kStrike + R"(, "_attackDelay": 1, "_attackRadius": 2}]})",
            {0, 0, 1}, false);
    auto& hit = s.Ready<BossJumpAndHit>("templates/hit.json");
    // A second copy of the action is readied but never performed. It must not repeat the warnings,
    // which shows that they are given once per level and not once per action.
    s.Ready<BossJumpAndHit>("templates/hit.json");
    s.Perform(hit);
    s.world.StepSeconds(2.1);
    EXPECT_EQ(s.Hp(), 95);
    // Clearing has to work without markers too, and must not add a warning to the count below.
    hit.Clear();
    int warnings = 0;
    for (const auto& e : log->Entries()) warnings += e.kind == host::LogKind::Warning;
    EXPECT_EQ(warnings, 2) << "one for the circle, one for the cracks";
}

}  // namespace
}  // namespace game::testing
