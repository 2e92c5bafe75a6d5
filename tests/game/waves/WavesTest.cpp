/*
 * Checks how waves start, are announced, are cleared and follow one another, on the small arenas
 * WaveScene builds. The tests start waves by calling the controller or by moving the player into a
 * trigger, and end them by killing bodies by name. Gates, doors and messages change over time, so
 * the world is stepped before positions are compared, and the lengths of those steps are part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/waves/WaveScene.h"
#include "host/core/Transform.h"

namespace game::testing {
namespace {

// The goal adds up the counts, 3 + 2 = 5, while the boss entry brings a single boss in spite of
// its count of 2.
TEST(Waves, TheGoalCountsEveryEntryAndEachBossEntrySpawnsOneBossAtItsPoint) {
    WaveScene s({"Thrower:3,Boss_1:2"});
    s.controller->Init();
    EXPECT_EQ(s.controller->CurrentKillGoal(), 5);
    ASSERT_EQ(s.Count("Boss"), 1);
    EXPECT_EQ(s.world.Find("Boss")->GetTransform().Position(), host::Vector3(3, 0, 7));
    EXPECT_EQ(s.Count("Spawned"), 0);  // ordinary zombies stand in the area already
    s.world.StepSeconds(0.6);
    EXPECT_NEAR(s.Y("Gate0"), 3, 1e-4);
    EXPECT_NEAR(s.world.Find("Door0")->GetTransform().LocalEulerAngles().y, 150, 0.1);
}

// A lone wave leaves the label empty. With three waves, indices 0, 1 and 2 read "WAVE 1" to "WAVE
// 3".
TEST(Waves, OnlyAChainOfWavesIsAnnouncedCountingFromOne) {
    for (std::size_t count : {1u, 3u}) {
        WaveScene s(std::vector<std::string>(count, "Thrower:1"));
        std::vector<std::string> shown;
        for (int i = 0; i < static_cast<int>(count); ++i) {
            // The first wave begins through Init, the later ones by index, without killing
            // anything in between.
            if (i == 0) {
                s.controller->Init();
            } else {
                s.controller->StartWave(i);
            }
            shown.push_back(s.Words());
        }
        const std::vector<std::string> expected =
            count == 1 ? std::vector<std::string>{""} : std::vector<std::string>{"WAVE 1", "WAVE 2", "WAVE 3"};
        EXPECT_EQ(shown, expected);
    }
}

TEST(Waves, InAChainOfFiveTheNextGatesRiseTooOnlyInTheMiddleWaves) {
    WaveScene s(std::vector<std::string>(5, "Thrower:1"));
    for (int wave = 0; wave < 5; ++wave) {
        // Puts all gates back down first, so that a gate found high was raised by this wave and
        // not left over from an earlier one.
        for (int g = 0; g < 5; ++g) s.world.Find("Gate" + std::to_string(g))->GetTransform().SetPosition({0, 0, 0});
        s.controller->StartWave(wave);
        s.world.StepSeconds(0.6);
        std::vector<int> raised;
        for (int g = 0; g < 5; ++g) {
            // A raised gate ends at 3, the controller's higher offset. The limit of 2.9 leaves
            // room for rounding.
            if (s.Y("Gate" + std::to_string(g)) > 2.9f) raised.push_back(g);
        }
        // Among indices 0 to 4, waves 2 and 3 also raise the gate after their own. Waves 0, 1 and
        // 4 raise just their own.
        if (wave == 2 || wave == 3) {
            EXPECT_EQ(raised, (std::vector<int>{wave, wave + 1}));
        } else {
            EXPECT_EQ(raised, std::vector<int>{wave});
        }
    }
}

TEST(Waves, ClearingAWavePraisesThenOpensItsGateAndALateKillDoesItAgain) {
    WaveScene s({"Thrower:2", "Fast:1"});
    s.controller->Init();
    // Lets the gate finish rising to 3, so that its later fall can be told from a gate that never
    // rose.
    s.world.StepSeconds(0.6);
    s.Kill("Z0_0");
    EXPECT_EQ(s.controller->CurrentKillGoal(), 1);
    s.Kill("Z0_1");
    EXPECT_EQ(s.Words(), "Nice!");
    EXPECT_EQ(s.controller->Waves()[0].zombies[0].currentCount, 2);
    // The two waits make 2 s from the last kill: at 1.3 s the gate must still be up, and at 2 s
    // fully down.
    s.world.StepSeconds(1.3);
    EXPECT_NEAR(s.Y("Gate0"), 3, 1e-4);  // still closed while the praise shows
    s.world.StepSeconds(0.7);
    EXPECT_NEAR(s.Y("Gate0"), 0, 1e-4);
    // A zombie of the next area dies before its wave: the goal stays at 0 and the end repeats.
    s.world.Find("Gate0")->GetTransform().SetPosition({0, 3, 0});
    // Clears the first praise, so that the text found below must come from the second one.
    s.Find<host::Text>("Words").SetText("");
    s.Kill("Z1_0");
    EXPECT_EQ(s.controller->CurrentKillGoal(), 0);
    EXPECT_EQ(s.Words(), "Nice!");
    s.world.StepSeconds(2.0);
    EXPECT_NEAR(s.Y("Gate0"), 0, 1e-4);
}

// With one wave, index 1 is just past the end and -1 lies below the start. Both calls must leave
// the current wave and its goal as they were.
TEST(Waves, PastTheLastWaveARegularLevelDoesNothing) {
    WaveScene s({"Thrower:1"});
    s.controller->Init();
    s.controller->StartWave(1);
    s.controller->StartWave(-1);
    EXPECT_EQ(s.controller->CurrentWave(), 0);
    EXPECT_EQ(s.controller->CurrentKillGoal(), 1);
}

TEST(WaveTrigger, GuardsHoldTheNextWaveUntilTheFrameAfterTheLastOneIsGone) {
    WaveScene s({"Thrower:1", "Fast:1"}, false, R"(,
        {"template": "templates/guard.json", "name": "Guard1", "position": [30, 0, 30]},
        {"template": "templates/guard.json", "name": "Guard2", "position": [30, 0, -30]},
        {"name": "Walkway", "position": [0, 1, 20], "components": [{"type": "BoxCollider", "_isTrigger": true},
            {"type": "WaveTrigger", "_layer": 256, "_index": 1, "_waitingZombies": ["/Guard1", "/Guard2"]}]})");
    s.controller->Init();
    s.Kill("Z0_0");
    s.world.StepSeconds(2.0);
    // The player is on layer 8, which the trigger's mask of 256 (1 << 8) selects.
    s.world.Find("Player")->GetTransform().SetPosition({0, 1, 20});
    s.world.StepFrames(3);
    EXPECT_EQ(s.Words(), WaveController::kSaveText);
    EXPECT_GT(s.Y("Gate0"), 0);  // closing behind the player
    s.world.StepSeconds(0.6);
    EXPECT_NEAR(s.Y("Gate0"), 3, 1e-4);
    // With one of the two guards gone, the wave must still wait for the other.
    s.world.Destroy(*s.world.Find("Guard1"));
    s.world.StepFrames(3);
    EXPECT_EQ(s.controller->CurrentWave(), 0);
    s.world.Destroy(*s.world.Find("Guard2"));
    s.world.Step();  // destroyed at the end of this frame
    EXPECT_EQ(s.controller->CurrentWave(), 0);
    s.world.Step();
    EXPECT_EQ(s.controller->CurrentWave(), 1);
    EXPECT_EQ(s.controller->CurrentKillGoal(), 1);
    // The trigger's own object is gone one step after it has started the wave.
    s.world.Step();
    EXPECT_FALSE(s.world.Find("Walkway"));
}

TEST(Waves, ClearAllRemovesEveryZombie) {
    WaveScene s({"Thrower:1"}, false, R"(, {"template": "templates/guard.json", "name": "Walker"})");
    s.controller->ClearAll();
    s.world.Step();
    EXPECT_FALSE(s.world.Find("Walker"));
    EXPECT_EQ(s.Count("Z0_0"), 1);  // no controller: not a zombie the sweep knows
}

}  // namespace
}  // namespace game::testing
