#include <gtest/gtest.h>

#include <string>

#include "scenarios/RunnerLevel.h"

namespace app::testing {
namespace {

constexpr const char* kScene = "scenes/sword_road.json";

// Along the road (z): the close pair's second swordsman, who halts the runner level with him.
constexpr float kPairBack = 65.5f;

// The autopilot wins the level from its place in the map on most seeds (the level itself draws
// nothing at random).
TEST(SwordRoadScenario, PlayWinsSwordRoadFromItsPlaceInTheLevelMap) {
    ASSERT_GE(LevelPosition(kScene), 0);
    std::string lost;
    EXPECT_GE(PlayWins(kScene, "Sword Road", lost), 17) << lost;
}

// The countdown is 3 real seconds; each answer is pressed within its first or within its last one.
TEST(SwordRoadScenario, TheRightButtonEarlyOrLateInEachCountdownClearsEveryHazard) {
    for (const double at : {0.25, 2.75}) {
        EXPECT_EQ(RunPressing(kScene, "Sword Road", {{"Slash", at}, {"Flying", at}, {"RollStar", at}}, 60), "")
            << "pressed " << at << " s in";
    }
}

// The runner keeps its 5 hit points whatever the hit-point upgrade: the pair's slash kills it.
TEST(SwordRoadScenario, PressingNothingDiesAtTheClosePairAndRestartsTheLevelOnce) {
    const IdleRun idle = RunIdle(kScene, "Sword Road", 40, {{"HP.json", R"({"price":600,"value":200,"level":11})"}});
    EXPECT_EQ(idle.loads, 2) << idle.trace.substr(0, 2000);
    EXPECT_LT(idle.farthest, kPairBack + 1) << "the runner got past the close pair";
    EXPECT_GT(idle.farthest, kPairBack - 10) << "the runner fell before the close pair";
    EXPECT_EQ(idle.results, 0) << "a runner's death restarts the level without a result";
}

}  // namespace
}  // namespace app::testing
