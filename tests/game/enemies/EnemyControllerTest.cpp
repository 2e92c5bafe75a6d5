/*
 * Puts the controller, follower, attacker and target capturing together on one zombie and checks
 * how they hand over to each other. The controller is given a target and woken with
 * OnAppearedHandler(); capturing then reports whether the target is in range, which starts attack
 * cycles or, once the running cycle is over, a chase. The tests read the outcome from the list of
 * played animations, where 1 is the chase, 2 the close attack, 7 the far attack and 0 idle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/Log.h"
#include "game/enemies/EnemyAttacker.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyFollower.h"
#include "game/enemies/EnemyTargetCapturing.h"
#include "game/enemies/IAttack.h"
#include "game/enemies/ZombieScene.h"
#include "host/services/Logger.h"
#include "host/navigation/NavMeshAgent.h"

namespace game::testing {
namespace {

using V = std::vector<int>;

TEST(EnemyController, AZombieNeverGivenATargetStaysDormantButCanBeShot) {
    ZombieScene s({ZombieParts{}}, "[0, 0, 5]");  // within its capture distance all along
    s.world.StepSeconds(5);
    EXPECT_FALSE(s.Follower().Enabled());
    EXPECT_FALSE(s.Attacker().Enabled());
    EXPECT_FALSE(s.Capturing().Enabled());
    EXPECT_TRUE(s.Animations().empty());
    EXPECT_EQ(s.Hp(), 100);
    EXPECT_NEAR((s.At("Zombie") - host::Vector3(0, 0, 6)).Magnitude(), 0, 0.05f);

    // Held as a Ref so that the test can ask after the object once it has been destroyed.
    host::Ref<host::GameObject> zombie(s.Object("Zombie"));
    s.Object("Zombie").GetComponent<Body>()->TakeDamage(5, 0, 0);
    s.world.Step();
    EXPECT_FALSE(zombie.Get());
}

TEST(EnemyController, AWokenZombieWithoutATargetStaysWhereItIs) {
    ZombieScene s({ZombieParts{}});
    // Woken but never given a target: the follower is enabled, yet it has nowhere to go.
    s.Controller().OnAppearedHandler();
    s.world.StepSeconds(3);
    EXPECT_TRUE(s.Follower().Enabled());
    EXPECT_FALSE(s.Follower().Following());
    EXPECT_TRUE(s.Animations().empty());
    EXPECT_NEAR((s.At("Zombie") - host::Vector3(0, 0, 6)).Magnitude(), 0, 0.05f);
}

TEST(EnemyController, AWokenZombieAlreadyInRangeStandsAndCapturesOnTheNextFixedStep) {
    // 1.5 away from the zombie at z = 6, so within its capture distance.
    ZombieScene s({ZombieParts{}}, "[0, 0, 4.5]");
    EnemyController& c = s.Controller();
    c.SetTarget(s.player);
    c.OnAppearedHandler();
    EXPECT_TRUE(s.Animations().empty());  // no Move
    // Capturing works in the fixed step, so nothing is captured until the world has moved on.
    EXPECT_FALSE(c.Captured());
    s.world.Step();
    EXPECT_TRUE(c.Captured());
    EXPECT_EQ(s.Animations(), (V{2}));
    EXPECT_FALSE(s.Follower().Following());
    // Hit after the 0.75 s wind-up, idle 0.75 s later, the next strike 0.75 s after that.
    s.world.StepSeconds(0.7);
    // 0.7 s into the cycle, just short of the wind-up; the next 0.1 s carries it over.
    EXPECT_EQ(s.Hp(), 100);
    s.world.StepSeconds(0.1);
    EXPECT_EQ(s.Hp(), 90);
    s.world.StepSeconds(0.75);
    EXPECT_EQ(s.Animations(), (V{2, 0}));
    s.world.StepSeconds(0.75);
    EXPECT_EQ(s.Animations(), (V{2, 0, 2}));
    s.world.StepSeconds(0.75);
    EXPECT_EQ(s.Hp(), 80);
}

TEST(EnemyController, AWokenZombieChasesATargetOutOfRangeThenFightsAndFacesIt) {
    // The zombie stands at (0, 0, 6), so the way to the player is sqrt(72), about 8.5.
    ZombieScene s({ZombieParts{}}, "[6, 0, 0]");
    EnemyController& c = s.Controller();
    c.SetTarget(s.player);
    c.OnAppearedHandler();
    EXPECT_EQ(s.Animations(), (V{1}));
    EXPECT_TRUE(s.Follower().Following());
    s.world.StepSeconds(4);
    EXPECT_TRUE(c.Captured());
    EXPECT_LT((s.At("Zombie") - s.At("Player")).Magnitude(), 2.0f);
    EXPECT_EQ(s.Animations().front(), 1);
    EXPECT_EQ(s.Animations().at(1), 2);
    EXPECT_LT(s.Hp(), 100);
    const host::Vector3 facing = s.Object("Zombie").GetTransform().Forward();
    host::Vector3 toPlayer = s.At("Player") - s.At("Zombie");
    // Height is dropped, because the zombie turns only about the vertical axis. A dot product
    // above 0.99 means it faces the player to within about 8 degrees.
    toPlayer.y = 0;
    EXPECT_GT(host::Vector3::Dot(facing, toPlayer.Normalized()), 0.99f);
}

// The target steps out of range during the wind-up: the blow lands unless the attacker stops
// out of range; either way the cycle ends and the zombie chases again.
TEST(EnemyController, ATargetLeavingMidCycleIsHitOnlyWithoutStopIfOutOfRange) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stop if out of range" : "no stop");
        ZombieParts z;
        z.attacker = std::string(", \"_stopIfOutOfRange\": ") + (stop ? "true" : "false");
        ZombieScene s({z}, "[0, 0, 4.5]");
        std::vector<std::string> ends;
        s.Attacker().OnEndAttack.Add([&](bool repeat) { ends.push_back(repeat ? "repeat" : "end"); });
        s.Controller().SetTarget(s.player);
        s.Controller().OnAppearedHandler();
        // Captured and in the wind-up: the blow is due at 0.75 s, so the move below comes before
        // it.
        s.world.StepSeconds(0.3);
        ASSERT_TRUE(s.Controller().Captured());
        s.MovePlayer({0, 0, -10});
        s.world.StepSeconds(0.1);
        EXPECT_FALSE(s.Controller().Captured());
        EXPECT_FALSE(s.Follower().Following());  // the cycle runs out first
        // 0.9 s in total, past the moment of the blow, which lands only if the attacker ignores
        // range.
        s.world.StepSeconds(0.5);
        EXPECT_EQ(s.Hp(), stop ? 100 : 90);
        s.world.StepSeconds(1.5);
        // One end without a repeat in both variants, since the target was out of range when the
        // cycle ran out.
        EXPECT_EQ(ends, std::vector<std::string>{"end"});
        EXPECT_EQ(s.Animations(), (V{2, 0, 1}));
        EXPECT_TRUE(s.Follower().Following());
    }
}

TEST(EnemyController, TheFarAttackSwitchIsArmedOnceAndMadeAtTheEndOfTheCurrentCycle) {
    // Starts with a far attack in a range of 10. Once the target comes within 3, the attack object
    // is to be replaced by the one from the heavy template.
    ZombieParts z;
    z.capturing = R"(, "_captureDistance": 10)";
    z.controller = R"(, "_hasFarAttack": true, "_distanceToChangeFromFA": 3, "_attackType": "Far",
                      "_farAttackType": "Hit", "_changedAttackTemplate": "templates/heavy.json")";
    ZombieScene s({z}, "[0, 0, 0]");
    EnemyController& c = s.Controller();
    s.MovePlayer({0, 0, -2});  // 8 away: in range, far from the switch distance
    c.SetTarget(s.player);
    c.OnAppearedHandler();
    s.world.StepSeconds(1);
    EXPECT_EQ(s.Hp(), 90);
    EXPECT_EQ(s.Animations(), (V{7}));
    // Watches the first attack object, which has to be gone once the switch is made.
    const host::Ref<IAttack> first(s.Attacker().CurrentAttack());

    s.MovePlayer({0, 0, 4});  // 2 away: arms the switch
    s.world.Step();
    // Two separate flags: the switch is armed while the far attack cycle is still running, and
    // counts as made only when that cycle has ended.
    EXPECT_TRUE(c.ToChangedAttack());
    EXPECT_FALSE(c.ChangedAttack());
    s.MovePlayer({0, 0, -1});  // back out to 7; the switch still comes
    s.world.StepSeconds(1.4);  // 2.4 s: the cycle ended, the next began with the new kind
    EXPECT_TRUE(c.ChangedAttack());
    EXPECT_FALSE(first.Get());
    EXPECT_EQ(s.Animations(), (V{7, 0, 2}));
    // The switch distance takes over as capture distance, down from 10.
    EXPECT_FLOAT_EQ(s.Capturing().CaptureDistance(), 3);
    // The target at 7 is now beyond the new capture distance: lost, but the running cycle still
    // strikes with the new kind, then the zombie chases with its close attack for good.
    EXPECT_FALSE(c.Captured());
    s.world.StepSeconds(0.6);
    // The heavy blow costs 25, taking 90 to 65. The first attack would have left 80.
    EXPECT_EQ(s.Hp(), 65);
    s.world.StepSeconds(1.5);
    EXPECT_EQ(s.Animations(), (V{7, 0, 2, 0, 1}));
    // Enough time to close in from 7 and strike again, now with the close attack's animation.
    s.world.StepSeconds(3);
    EXPECT_EQ(s.Animations().back(), 2);
    EXPECT_TRUE(c.ChangedAttack());
}

TEST(EnemyController, RunOutPlaysAnAttackCycleWithoutATarget) {
    ZombieScene s({ZombieParts{}});
    s.Controller().RunOut();
    EXPECT_EQ(s.Animations(), (V{2}));
    // Past the idle point at 1.5 s. With no target there is no blow, so the player keeps all hit
    // points.
    s.world.StepSeconds(1.6);
    EXPECT_EQ(s.Animations(), (V{2, 0}));
    EXPECT_EQ(s.Hp(), 100);
}

TEST(EnemyController, TheCycleLogsItsStepsWhileTheControllerItselfIsBlackListedFromItsFirstFrame) {
    // The debug switch and the black list are static and shared by the whole test program, so they
    // are set here and put back after the scene has gone.
    Log::debug = true;
    Log::ClearBlackList();
    // Shared with the world's log, so the entries can still be read after the scene is destroyed
    // at the end of the inner block.
    auto sink = std::make_shared<host::MemoryLogSink>();
    {
        ZombieScene s({ZombieParts{}}, "[0, 0, 4.5]");
        s.world.GetLog().AddSink(sink);
        s.Controller().SetTarget(s.player);
        s.Controller().OnAppearedHandler();
        s.world.StepSeconds(1);
        // The blow fell at 0.75 s, so the player leaves after it and the cycle ends without a
        // repeat.
        s.MovePlayer({0, 0, -10});
        s.world.StepSeconds(2);
    }
    Log::debug = false;
    Log::ClearBlackList();
    std::vector<std::string> lines;
    for (const auto& e : sink->Entries()) {
        // "EC > " marks the controller's own lines. They are collected although none is expected,
        // so that a single one would upset the count.
        for (const char* wanted : {"EC > ", "ETC > InRadius", "EA > "}) {
            if (e.text.find(wanted) != std::string::npos) lines.push_back(e.text);
        }
    }
    const std::vector<std::string> expected{"ETC > InRadius True", "EA > Repeat Attack !stopIfOutOfRange", "EA > StopAttack",
                                            "EA > End Attack"};
    // An assert, because the loop below indexes `expected` by the number of lines found.
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
}

}  // namespace
}  // namespace game::testing
