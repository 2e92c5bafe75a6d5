/*
 * Checks where the player faces while JoystickRotation follows either the stick or a locked
 * target. Stick facing is eased in over many frames, whereas a locked target is faced at once and
 * overrides the stick until it is cleared or destroyed. JoystickMovement runs in the same scene,
 * so the player walks as it turns and the direction to a target must be worked out from the
 * current position.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerScene.h"
#include "host/core/World.h"
#include "host/math/Quaternion.h"

namespace game::testing {
namespace {

// Result is in degrees. Callers pass raw offsets as well as unit axes.
float AngleToward(const PlayerScene& s, host::Vector3 direction) {
    return host::Vector3::Angle(s.Forward(), direction);
}

TEST(JoystickRotation, TurnsTowardTheStickATenthAtATime) {
    PlayerScene s;
    s.stick->SetInput({1, 0});
    s.world.Step();
    // The player starts 90 degrees from the right, so 90 minus what is left is the angle already
    // turned. An even tenth would be 9 degrees, then 8.1 of the remaining 81.
    const float first = 90 - AngleToward(s, host::Vector3::Right());
    EXPECT_GT(first, 5.0f);
    EXPECT_LT(first, 10.0f);
    s.world.Step();
    const float second = 90 - AngleToward(s, host::Vector3::Right()) - first;
    EXPECT_LT(second, first) << "each frame closes part of what is left";

    s.world.StepFrames(90);
    EXPECT_LT(AngleToward(s, host::Vector3::Right()), 0.5f);
    EXPECT_EQ(s.rotation->Direction(), host::Vector3(1, 0, 0));
    EXPECT_NEAR(s.Forward().y, 0, 1e-5f);

    s.stick->Release();
    s.world.StepFrames(10);
    EXPECT_LT(AngleToward(s, host::Vector3::Right()), 0.5f) << "a released stick keeps the facing";
}

TEST(JoystickRotation, ALockedTargetIsFacedAtOnceFlatAndHoldsAgainstTheStick) {
    PlayerScene s(true, R"(, {"name": "Enemy", "position": [-10, 6, 0]})");
    host::GameObject* enemy = s.world.Find("Enemy");
    s.stick->SetInput({0, -1});
    s.rotation->LookAtTarget(enemy);
    EXPECT_LT(AngleToward(s, host::Vector3::Left()), 1e-3f) << "snaps in the same call, height ignored";

    s.world.StepFrames(30);
    // The offset from the player at (0, z) to the enemy at (-10, 0) is (-10, -z), recomputed
    // because 30 frames of walking move the player about 2.5 units.
    EXPECT_LT(AngleToward(s, {-10, 0, -s.Position().z}), 0.1f) << "keeps facing it while walking past";
    EXPECT_LT(s.Position().z, -2) << "walking goes on meanwhile";

    s.rotation->LookAtTarget(nullptr);
    s.world.Step();
    EXPECT_GT(AngleToward(s, host::Vector3::Left()), 1.0f) << "the stick steers again from the next frame";
}

TEST(JoystickRotation, ADestroyedTargetHandsTheFacingBackToTheStick) {
    PlayerScene s(true, R"(, {"name": "Enemy", "position": [0, 1, -10]})");
    s.rotation->LookAtTarget(s.world.Find("Enemy"));
    s.stick->SetInput({1, 0});
    s.world.StepFrames(5);
    EXPECT_LT(AngleToward(s, {-s.Position().x, 0, -10}), 0.01f);

    s.world.Destroy(*s.world.Find("Enemy"));
    // The lock is not cleared by hand here: the component has to notice that its target is gone.
    s.world.StepFrames(120);
    EXPECT_LT(AngleToward(s, host::Vector3::Right()), 0.5f);
}

TEST(JoystickRotation, SwitchedOffItDoesNotTurn) {
    PlayerScene s;
    s.rotation->Disable();
    s.stick->SetInput({-1, 0});
    s.world.StepFrames(30);
    EXPECT_LT(AngleToward(s, host::Vector3::Forward()), 1e-3f);

    // The stick is still held to the left, so turning resumes without a new push.
    s.rotation->Enable();
    s.world.StepFrames(120);
    EXPECT_LT(AngleToward(s, host::Vector3::Left()), 0.5f);
}

}  // namespace
}  // namespace game::testing
