#include <gtest/gtest.h>

#include <string>

#include "scenarios/RunnerLevel.h"

namespace app::testing {
namespace {

constexpr const char* kScene = "scenes/rooftops.json";

// The hazards' far edges along the roof (z): the gap, the low bar, the rock row.
constexpr float kGapEnd = 11;

// The autopilot wins the level from its place in the map on most seeds (the level itself draws
// nothing at random).
TEST(RooftopsScenario, PlayWinsRooftopsFromItsPlaceInTheLevelMap) {
    ASSERT_GE(LevelPosition(kScene), 0);
    std::string lost;
    EXPECT_GE(PlayWins(kScene, "Rooftops", lost), 17) << lost;
}

// The countdown is 3 real seconds; each answer is pressed within its first or within its last one.
TEST(RooftopsScenario, TheRightButtonEarlyOrLateInEachCountdownClearsEveryHazard) {
    for (const double at : {0.25, 2.75}) {
        EXPECT_EQ(RunPressing(kScene, "Rooftops", {{"Jump", at}, {"Slide", at}, {"Explosion", at}}, 40), "")
            << "pressed " << at << " s in";
    }
}

TEST(RooftopsScenario, PressingNothingDiesAtTheGapAndRestartsTheLevelOnce) {
    const IdleRun idle = RunIdle(kScene, "Rooftops", 30);
    EXPECT_EQ(idle.loads, 2) << idle.trace.substr(0, 2000);
    EXPECT_LT(idle.farthest, kGapEnd) << "the runner got past the gap";
    EXPECT_EQ(idle.results, 0) << "a runner's death restarts the level without a result";
}

}  // namespace
}  // namespace app::testing
