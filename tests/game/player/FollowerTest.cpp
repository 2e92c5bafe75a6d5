/*
 * Checks how a follower moves toward its goal and turns toward its aim point, in world and local
 * mode, with a target or a fixed point, per frame or per fixed step. Each test builds a Rig, sets
 * the follower's fields, usually calls Begin to get past the frames before following starts, and
 * then counts steps exactly. Each step covers the step time multiplied by the speed, as a share of
 * the way left, and a product above one lands on the goal. Tests that want an exact end use a
 * large speed; those about smoothing pick a simple fraction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/player/Follower.h"
#include "host/core/World.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace game::testing {
namespace {

using host::Quaternion;
using host::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

/// A follower and a target in a world of their own.
struct Rig {
    // Declared first because the references below are initialised from it, in order. They point
    // into this world, so a Rig must not be copied.
    host::World world;
    host::GameObject& targetObject = world.CreateGameObject("Target");
    host::Transform& target = targetObject.GetTransform();
    host::GameObject& followerObject = world.CreateGameObject("Follower");
    host::Transform& self = followerObject.GetTransform();
    Follower& follower = followerObject.AddComponent<Follower>();

    Rig() { follower.target = target; }

    /// Steps until the follower may follow; it has not moved yet when this returns.
    void Begin() {
        // The limit of 10 frames keeps a follower that never becomes ready from hanging the test.
        for (int frame = 0; frame < 10 && !follower.CanFollow(); ++frame) world.Step();
        ASSERT_TRUE(follower.CanFollow());
    }
};

// A mix of modes, with the goal worked out by hand from the placement described at the test.
struct LandingCase {
    std::string name;
    bool followFrom;
    bool followPosition;
    bool fixedUpdate;
    Vector3 goal;
    Vector3 aim;  // where the follower looks from its goal
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes.
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class FollowerLanding : public ::testing::TestWithParam<LandingCase> {};

// Target at (10, 0, 5) turned 90° (forward +x, right -z, up +y); fixed point (-3, 1, 2);
// offset (1, 2, 3).
TEST_P(FollowerLanding, LandsOnItsGoalWhenTimeTimesSpeedExceedsOne) {
    const LandingCase& c = GetParam();
    Rig r;
    r.world.GetTime().SetFrameTime(0.25f);
    // Equal to the frame time, so a frame brings one fixed step and the same two frames suffice
    // for the fixed-step case.
    r.world.GetTime().SetFixedDeltaTime(0.25f);
    r.target.SetPosition({10, 0, 5});
    r.target.SetEulerAngles({0, 90, 0});
    r.self.SetPosition({-20, 30, -40});
    r.follower.offset = {1, 2, 3};
    r.follower.followFrom = c.followFrom;
    r.follower.followPosition = c.followPosition;
    r.follower.fixedUpdate = c.fixedUpdate;
    r.follower.SetPosition({-3, 1, 2});
    // The product is above one, so the share of the way is cut to all of it; without that cut the
    // follower would overshoot.
    r.follower.smoothSpeedFollowMove = 6;  // × 0.25 s = 1.5
    r.follower.smoothSpeedFollowRotation = 6;

    r.Begin();
    r.world.StepFrames(2);  // the first lands it, the second turns it from there

    ExpectNear(r.self.Position(), c.goal);
    ExpectNear(r.self.Forward(), (c.aim - c.goal).Normalized());
}

// World mode adds the offset along the world's axes: (10, 0, 5) + (1, 2, 3) = (11, 2, 8). Local
// mode lays it along the target's right, up and forward: 1 × (0, 0, -1) + 2 × (0, 1, 0) + 3 × (1,
// 0, 0) = (3, 2, -1), which gives (13, 2, 4). The aim is 2 units above the target in world mode,
// but the target itself in local mode and the bare point for a fixed point.
INSTANTIATE_TEST_SUITE_P(
    Modes, FollowerLanding,
    ::testing::Values(
        LandingCase{"WorldTarget", false, false, false, {11, 2, 8}, {10, 2, 5}},
        LandingCase{"WorldFixedPoint", false, true, false, {-2, 3, 5}, {-3, 1, 2}},
        LandingCase{"LocalTarget", true, false, false, {13, 2, 4}, {10, 0, 5}},
        LandingCase{"WorldTargetFixedStep", false, false, true, {11, 2, 8}, {10, 2, 5}}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return info.param.name; });

TEST(Follower, CoversTimeTimesSpeedOfTheWayEachStep) {
    Rig r;
    r.world.GetTime().SetFrameTime(0.25f);
    r.target.SetPosition({0, 0, 20});
    r.self.SetPosition({0, 0, 10});
    r.follower.smoothSpeedFollowMove = 2;  // half of the way per frame
    r.follower.followRotation = false;
    r.Begin();
    EXPECT_EQ(r.self.Position(), Vector3(0, 0, 10));
    r.world.Step();
    ExpectNear(r.self.Position(), {0, 0, 15});
    r.world.Step();
    ExpectNear(r.self.Position(), {0, 0, 17.5f});
}

TEST(Follower, InFixedStepModeMovesOnlyWithTheFixedStep) {
    Rig r;
    // Four frames to a fixed step. Both times are exact in binary, so no rounding shifts the step
    // count.
    r.world.GetTime().SetFrameTime(0.0625f);
    r.world.GetTime().SetFixedDeltaTime(0.25f);
    r.target.SetPosition({0, 0, 20});
    r.self.SetPosition({0, 0, 10});
    r.follower.smoothSpeedFollowMove = 2;  // half of the way per fixed step
    r.follower.followRotation = false;
    r.follower.fixedUpdate = true;
    r.Begin();

    // 1 s: four fixed steps, each taking half of the rest of the way, and no per-frame
    // fraction in between.
    std::vector<float> seen{r.self.Position().z};
    for (int frame = 0; frame < 16; ++frame) {
        r.world.Step();
        float z = r.self.Position().z;
        // Records a position only when it changes. The list should be 10, 15, 17.5, 18.75, 19.375;
        // any movement between fixed steps would add entries and fail the size check.
        if (std::abs(z - seen.back()) > 1e-6f) seen.push_back(z);
    }
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], 20 - 10 / std::pow(2.0f, i), 1e-4) << i;
}

TEST(Follower, WaitsForItsStartDelay) {
    Rig r;
    r.target.SetPosition({0, 0, 20});
    r.self.SetPosition({0, 0, 10});
    r.follower.startDelay = 2;
    // Begin isn't used here: it gives up after 10 frames, far short of the 2 s delay.
    r.world.StepSeconds(1.95);
    EXPECT_EQ(r.self.Position(), Vector3(0, 0, 10));
    EXPECT_EQ(r.self.Rotation(), Quaternion::Identity());
    r.world.StepSeconds(0.1);
    EXPECT_GT(r.self.Position().z, 10);
}

TEST(Follower, WithoutTargetOrFixedPointStaysPut) {
    Rig r;
    r.follower.target.Reset();
    // Sets a fixed point but leaves followPosition alone, so the point must be ignored.
    r.follower.SetPosition({5, 5, 5});
    r.self.SetPosition({1, 2, 3});
    r.world.StepSeconds(1);
    EXPECT_EQ(r.self.Position(), Vector3(1, 2, 3));
    EXPECT_EQ(r.self.Rotation(), Quaternion::Identity());
    EXPECT_TRUE(r.follower.CanFollow());
}

// A mode, a turn in degrees applied to the line of sight, and the direction expected from it.
struct LookCase {
    std::string name;
    bool followFrom;
    bool followPosition;
    Vector3 offsetRotate;
    Vector3 forward;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class FollowerLook : public ::testing::TestWithParam<LookCase> {};

// The follower stands at (0, 0, -10) and does not move; the target is at the origin, unturned;
// the fixed point is (10, 0, -10).
TEST_P(FollowerLook, TurnsToItsAimPoint) {
    const LookCase& c = GetParam();
    Rig r;
    r.self.SetPosition({0, 0, -10});
    r.follower.follow = false;
    r.follower.followFrom = c.followFrom;
    r.follower.followPosition = c.followPosition;
    r.follower.offsetRotate = c.offsetRotate;
    r.follower.SetPosition({10, 0, -10});
    // Times 1/60 s this is well above one, so a single frame completes the turn.
    r.follower.smoothSpeedFollowRotation = 1000;
    r.Begin();
    r.world.Step();
    ExpectNear(r.self.Forward(), c.forward);
    EXPECT_EQ(r.self.Position(), Vector3(0, 0, -10));
}

// The plain line from (0, 0, -10) to the target is +z. Turned 90° about up it becomes +x, and 90°
// about right it points straight down. The line to the fixed point is +x, which -90° about up
// brings back to +z.
INSTANTIATE_TEST_SUITE_P(
    Modes, FollowerLook,
    ::testing::Values(
        // World mode looks 2 units above the target, local mode at the target itself.
        LookCase{"WorldAboveTarget", false, false, {}, Vector3(0, 2, 10).Normalized()},
        LookCase{"WorldFixedPoint", false, true, {}, {1, 0, 0}},
        LookCase{"LocalAtTarget", true, false, {}, {0, 0, 1}},
        LookCase{"LocalTurnedAboutTargetUp", true, false, {0, 90, 0}, {1, 0, 0}},
        LookCase{"LocalTurnedAboutTargetRight", true, false, {90, 0, 0}, {0, -1, 0}},
        LookCase{"LocalFixedPointTurned", true, true, {0, -90, 0}, {0, 0, 1}}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST(Follower, TurnsPartwayWithASmallFactor) {
    Rig r;
    r.self.SetPosition({0, 2, -10});
    r.target.SetPosition({10, 0, -10});  // aim (10, 2, -10): a quarter turn to the right
    r.follower.follow = false;
    r.follower.smoothSpeedFollowRotation = 15;  // × 1/60 s = a quarter of the turn per frame
    r.Begin();
    r.world.Step();
    // A quarter of 90°. The aim is level with the follower, so the whole turn is about y.
    EXPECT_NEAR(r.self.EulerAngles().y, 22.5f, 1e-3);
}

TEST(Follower, DisableAndEnableSwitchBothKindsOfFollowing) {
    Rig r;
    r.target.SetPosition({10, 0, 0});
    r.follower.smoothSpeedFollowMove = 1000;
    r.follower.smoothSpeedFollowRotation = 1000;
    r.Begin();
    r.follower.DisableFollow();
    r.world.StepFrames(3);
    EXPECT_EQ(r.self.Position(), Vector3::Zero());
    EXPECT_EQ(r.self.Rotation(), Quaternion::Identity());
    r.follower.EnableFollow();
    r.world.StepFrames(2);
    EXPECT_EQ(r.self.Position(), Vector3(10, 0, 0));
    // With no offset the follower lands on the target itself, and the aim point 2 units above it
    // is then straight up.
    ExpectNear(r.self.Forward(), {0, 1, 0});
}

TEST(Follower, EndShotRisesWhileStillLookingAtTheTarget) {
    Rig r;
    r.target.SetPosition({0, 0, 10});
    r.follower.offset = {0, 3, -10};
    r.follower.smoothSpeedFollowMove = 1000;
    r.follower.smoothSpeedFollowRotation = 1000;
    r.follower.upMoveOffset = 4;
    r.follower.upMoveDuration = 1;
    r.Begin();
    r.world.StepFrames(2);
    ASSERT_EQ(r.self.Position(), Vector3(0, 3, 0));

    r.follower.EndAnimation();
    EXPECT_TRUE(r.follower.endeAnimationStarted);
    r.target.SetPosition({6, 0, 10});  // no longer followed, only watched
    r.world.StepSeconds(0.5);
    float halfway = r.self.Position().y;
    // The rise goes from 3 to 7, so the middle is 5; the wide bounds leave room for easing but
    // rule out a jump or a late start.
    EXPECT_GT(halfway, 3.5f);
    EXPECT_LT(halfway, 6.5f);
    r.world.StepSeconds(0.6);
    // At 1.1 s the 1 s rise is over. x is still 0 although the target moved to 6, so only the look
    // follows it: the aim (6, 2, 10) minus (0, 7, 0) is (6, -5, 10).
    ExpectNear(r.self.Position(), {0, 7, 0});
    ExpectNear(r.self.Forward(), Vector3(6, -5, 10).Normalized());
}

}  // namespace
}  // namespace game::testing
