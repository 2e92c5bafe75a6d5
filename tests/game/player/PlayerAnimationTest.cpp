/*
 * Checks the animator parameters that PlayerAnimation writes: a speed measured from how far the
 * transform moved, and the pose numbers set by the gun-ready and rolling calls. The speed test
 * moves the object by hand and steps once per reading. The other two start a timed action and read
 * the parameters before and after its delays run out.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerAnimation.h"
#include "host/animation/Animator.h"
#include "host/content/ContentHarness.h"
#include "host/core/GameObject.h"

namespace game::testing {
namespace {

/// A runner with a multiplier of 10, one fixed step (0.02 s) per frame.
struct Runner : host::testing::ContentHarness {
    Runner() {
        // With the frame as long as the fixed step, each Step yields one speed reading; otherwise
        // a frame could hold none or several.
        world.GetTime().SetFrameTime(0.02f);
        folder.Write("scenes/run.json", R"({"objects": [{"name": "Runner", "components": [
            {"type": "Animator"}, {"type": "PlayerAnimation", "_animator": ".", "_speedMultiplyer": 10}]}]})");
        LoadNow("scenes/run.json");
        world.Step();
    }
    host::Transform& T() { return world.Find("Runner")->GetTransform(); }
    float Speed() { return Find<host::Animator>("Runner").GetFloat("speed"); }
};

TEST(PlayerAnimation, SpeedIsTheDistanceOfTheLastFixedStepScaled) {
    Runner r;
    r.world.StepFrames(3);
    EXPECT_FLOAT_EQ(r.Speed(), 0);
    for (int i = 0; i < 3; ++i) {
        // 0.1 units times the multiplier of 10 gives 1; the distance is not divided by the step
        // time.
        r.T().SetPosition(r.T().Position() + host::Vector3{0.1f, 0, 0});
        r.world.Step();
        EXPECT_NEAR(r.Speed(), 1, 1e-4f);
    }
    r.T().SetPosition(r.T().Position() + host::Vector3{0, -0.2f, 0});  // a fall counts too
    r.world.Step();
    EXPECT_NEAR(r.Speed(), 2, 1e-4f);
    // One step without motion brings the speed straight back to 0, so no smoothing is involved.
    r.world.Step();
    EXPECT_FLOAT_EQ(r.Speed(), 0);
}

TEST(PlayerAnimation, GunReadyHoldsTheUpperBodyForHalfASecond) {
    Runner r;
    PlayerAnimation& a = r.Find<PlayerAnimation>("Runner");
    // The pose is set before the first wait, so it can be read without stepping the world.
    host::RoutineHandle ready = a.StartRoutine(a.ARGetReady());
    EXPECT_EQ(r.Find<host::Animator>("Runner").GetInteger("upperBody"), 13);
    r.world.StepSeconds(0.46);
    EXPECT_TRUE(ready.IsRunning());
    // 0.46 s and then 0.52 s in total lie on either side of the half second.
    r.world.StepSeconds(0.06);
    EXPECT_FALSE(ready.IsRunning());
    EXPECT_EQ(r.Find<host::Animator>("Runner").GetInteger("upperBody"), 13);
}

TEST(PlayerAnimation, RollingReturnsTheWholeBodyToRunInTurn) {
    Runner r;
    PlayerAnimation& a = r.Find<PlayerAnimation>("Runner");
    host::Animator& animator = r.Find<host::Animator>("Runner");
    a.Rolling();
    a.RollingShoot();
    EXPECT_EQ(animator.GetInteger("upperBody"), 6);
    // The upper body is released first, while "animation" keeps 6 until about a second later.
    r.world.StepSeconds(0.12);
    EXPECT_EQ(animator.GetInteger("upperBody"), 0);
    EXPECT_EQ(animator.GetInteger("animation"), 6);
    r.world.StepSeconds(1.1);
    EXPECT_EQ(animator.GetInteger("animation"), 0);
    EXPECT_EQ(animator.GetInteger("downBody"), 6);  // until NormalizeAnimationDown
}

}  // namespace
}  // namespace game::testing
