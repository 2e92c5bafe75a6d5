/*
 * Drives a TimeController through ChangeTime and reads the outcome from the world's clock. Each
 * test loads a scene with a single Clock object, then steps the world so that the tween can
 * advance. Later calls build on the time scale the earlier ones left behind, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include "game/GameHarness.h"
#include "game/core/TimeController.h"

namespace game::testing {
namespace {

TEST(TimeController, ChangesTimeScaleAndFixedStepTogether) {
    GameHarness h;
    h.folder.Write("scenes/solo.json", R"({"objects": [{"name": "Clock", "components": [{"type": "TimeController"}]}]})");
    h.LoadNow("scenes/solo.json");
    host::Time& time = h.world.GetTime();
    TimeController& clock = *TimeController::Instance();

    // With the flag set the fixed step follows the scale: 0.02 * 0.3 = 0.006.
    clock.ChangeTime(0.3f, 0.5f, true);
    h.world.StepSeconds(3.0);  // the tween runs on game time, which it slows down itself
    EXPECT_NEAR(time.TimeScale(), 0.3f, 1e-6);
    EXPECT_NEAR(time.FixedDeltaTime(), 0.006f, 1e-6);

    // A duration of 0 reaches its goal within the next step.
    clock.ChangeTime(1, 0, true);
    h.world.Step();
    EXPECT_EQ(time.TimeScale(), 1.0f);
    EXPECT_EQ(time.FixedDeltaTime(), 0.02f);

    // Without the fixed step only the time scale moves.
    clock.ChangeTime(0.5f, 0, false);
    h.world.Step();
    EXPECT_EQ(time.TimeScale(), 0.5f);
    EXPECT_EQ(time.FixedDeltaTime(), 0.02f);
}

TEST(TimeController, ASecondChangeGoesOnFromWhereTheFirstStopped) {
    GameHarness h;
    h.folder.Write("scenes/solo.json", R"({"objects": [{"name": "Clock", "components": [{"type": "TimeController"}]}]})");
    h.LoadNow("scenes/solo.json");
    host::Time& time = h.world.GetTime();
    TimeController::Instance()->ChangeTime(0.0f, 10.0f, false);
    h.world.StepSeconds(1.0);
    const float reached = time.TimeScale();
    EXPECT_LT(reached, 1.0f);
    EXPECT_GT(reached, 0.5f);
    // The goal is now above the current value, so the scale may only rise; the 0.02 margin leaves
    // room for one frame's progress.
    TimeController::Instance()->ChangeTime(1.0f, 10.0f, false);
    h.world.Step();
    EXPECT_NEAR(time.TimeScale(), reached, 0.02f);  // no jump back to where the first began
    EXPECT_GE(time.TimeScale(), reached);
}

}  // namespace
}  // namespace game::testing
