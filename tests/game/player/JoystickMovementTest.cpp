/*
 * Drives JoystickMovement through PlayerScene by pushing the stick, stepping the world and reading
 * where the player ends up. Each test, and each row of the stick table, builds its own scene, so
 * no speed, effect or position carries over. Times are counted in frames of 1/60 s, which makes 60
 * steps one second. The slow-down tests call SlowDown and SetSpeed directly, then watch
 * CurrentSpeed and the effect children on both sides of the moment a restore is due.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerScene.h"
#include "host/math/Quaternion.h"

namespace game::testing {
namespace {

struct StickCase {
    host::Vector2 input;
    host::Vector3 perSecond;  // world displacement over one second
    // True when the push points away from +z, the starting facing. Dead-zone rows are false
    // because an ignored push must not turn the player either.
    bool turns;
};

TEST(JoystickMovement, StickMapsToWorldAxesAtTheSpeedWithADeadZoneAtOneTenth) {
    // Displacement is the input times the speed of 5, with the stick's y laid on world z: (0.6,
    // -0.8) gives (3, 0, -4). A push of exactly 0.1 is still dead, while 0.11 gives the full 0.55,
    // so the dead zone is not subtracted from the input.
    const StickCase cases[] = {
        {{1, 0}, {5, 0, 0}, true},
        {{-1, 0}, {-5, 0, 0}, true},
        {{0, 1}, {0, 0, 5}, false},  // already facing +z
        {{0.6f, -0.8f}, {3, 0, -4}, true},
        {{0.1f, 0}, {0, 0, 0}, false},
        {{0, -0.1f}, {0, 0, 0}, false},
        {{0.11f, 0}, {0.55f, 0, 0}, true},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stick " << c.input.x << ", " << c.input.y);
        PlayerScene s;
        const host::Vector3 start = s.Position();
        s.stick->SetInput(c.input);
        // At 7 degrees a frame the camera turns 420 degrees in all, so camera-relative steering
        // would bend the path.
        for (int frame = 0; frame < 60; ++frame) {
            // The camera swings about freely; steering must not care.
            s.camera->Rotate({0, 7, 0});
            s.world.Step();
        }
        const host::Vector3 moved = s.Position() - start;
        EXPECT_NEAR(moved.x, c.perSecond.x, 1e-3f);
        EXPECT_NEAR(moved.y, 0, 1e-4f) << "no gravity and no climbing";
        EXPECT_NEAR(moved.z, c.perSecond.z, 1e-3f);
        const float turned = host::Quaternion::Angle(host::Quaternion::Identity(), s.player->GetTransform().Rotation());
        if (c.turns) {
            EXPECT_GT(turned, 1.0f);
        } else {
            EXPECT_LT(turned, 1e-3f);
        }
    }
}

TEST(JoystickMovement, StandsStillWhileTheStickIsHiddenOrMovementIsSwitchedOff) {
    PlayerScene s;
    s.stick->SetInput({1, 0});
    s.stick->GetGameObject().SetActive(false);
    s.world.StepFrames(30);
    EXPECT_EQ(s.Position(), host::Vector3(0, 1, 0)) << "a hidden stick steers nothing";

    s.stick->GetGameObject().SetActive(true);
    s.stick->SetInput({1, 0});  // hiding let go of the stick: pushed again
    s.movement->Disable();
    s.world.StepFrames(30);
    EXPECT_EQ(s.Position(), host::Vector3(0, 1, 0));

    s.movement->Enable();
    s.world.StepFrames(30);
    // Half a second at speed 5. The push made while movement was off is still held, so no new
    // input is needed.
    EXPECT_NEAR(s.Position().x, 2.5f, 1e-3f);
}

TEST(JoystickMovement, OverlappingSlowDownsEndTogetherAtTheFirstRestore) {
    PlayerScene s;
    s.stick->SetInput({1, 0});
    // Arguments are the slowed speed, the duration in seconds and the index into the authored
    // effects, where 0 is "Slowed".
    s.movement->SlowDown(2, 2, 0);
    EXPECT_TRUE(s.EffectShown("Slowed"));
    s.world.StepFrames(60);
    s.movement->SlowDown(2, 2, 0);  // meant to last until t = 3
    s.world.StepFrames(54);         // t = 1.9
    EXPECT_EQ(s.movement->CurrentSpeed(), 2);
    EXPECT_TRUE(s.EffectShown("Slowed"));

    s.world.StepFrames(12);  // t = 2.1: the first restore has come
    EXPECT_EQ(s.movement->CurrentSpeed(), 5);
    EXPECT_FALSE(s.EffectShown("Slowed"));
    const float x = s.Position().x;
    s.world.StepFrames(48);  // to t = 2.9, still within the second slow-down's time
    // Full speed covers 4 units in these 0.8 s; a speed of 2 would cover only 1.6.
    EXPECT_NEAR(s.Position().x - x, 5 * 0.8f, 1e-3f);

    s.world.StepFrames(30);  // the second restore changes nothing
    EXPECT_EQ(s.movement->CurrentSpeed(), 5);
    EXPECT_FALSE(s.EffectShown("Slowed"));
}

TEST(JoystickMovement, SetSpeedDuringASlowDownTakesOverAndTheRestoreKeepsIt) {
    PlayerScene s;
    s.movement->SlowDown(2, 1, 1);
    EXPECT_TRUE(s.EffectShown("Stunned"));
    s.movement->SetSpeed(7);
    EXPECT_EQ(s.movement->CurrentSpeed(), 7);
    // 66 frames are 1.1 s, just past the one-second slow-down, so its restore has run and must not
    // bring back 5.
    s.world.StepFrames(66);
    EXPECT_EQ(s.movement->Speed(), 7);
    EXPECT_EQ(s.movement->CurrentSpeed(), 7);
    EXPECT_FALSE(s.EffectShown("Stunned"));

    s.stick->SetInput({0, 1});
    s.world.StepFrames(60);
    EXPECT_NEAR(s.Position().z, 7, 1e-3f);
}

TEST(JoystickMovement, AnUnknownEffectIndexShowsNothingAndTheRestoreHidesTheRememberedOne) {
    PlayerScene s;
    s.movement->SlowDown(2, 0.5f, 1);
    s.world.StepFrames(40);
    s.Effect("Stunned").SetActive(true);  // shown again by someone else

    // Only indices 0 and 1 are authored. Index 2 still changes the speed but leaves the remembered
    // effect as it was.
    s.movement->SlowDown(3, 0.5f, 2);
    EXPECT_EQ(s.movement->CurrentSpeed(), 3);
    EXPECT_FALSE(s.EffectShown("Slowed"));
    s.world.StepFrames(40);
    EXPECT_EQ(s.movement->CurrentSpeed(), 5);
    EXPECT_FALSE(s.EffectShown("Stunned")) << "index 1 is still the remembered one";
}

}  // namespace
}  // namespace game::testing
