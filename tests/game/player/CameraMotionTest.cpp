#include <gtest/gtest.h>

#include <memory>

#include "game/player/CameraMotion.h"
#include "game/player/Follower.h"
#include "host/content/ContentHarness.h"
#include "host/math/Vector3.h"
#include "host/services/Logger.h"

namespace game::testing {
namespace {

using host::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

/// The player at (10, 0, 0) turned to face +x (its right is -z), and a camera following it from
/// 10 behind and 5 above, close enough to land on its goal every frame.
struct Stage : host::testing::ContentHarness {
    host::Transform* player = nullptr;
    host::Transform* camera = nullptr;
    Follower* follower = nullptr;
    CameraMotion* motion = nullptr;

    Stage() {
        folder.Write("scenes/stage.json", R"({"objects": [
            {"name": "Player", "position": [10, 0, 0], "rotation": [0, 90, 0]},
            {"name": "CameraRig", "components": [
                {"type": "Follower", "target": "/Player", "offset": [-10, 5, 0],
                 "smoothSpeedFollowMove": 1000, "smoothSpeedFollowRotation": 1000},
                {"type": "CameraMotion", "global": false, "_player": "/Player", "_follower": "."}]}]})");
        LoadNow("scenes/stage.json");
        player = &world.Find("Player")->GetTransform();
        camera = &world.Find("CameraRig")->GetTransform();
        follower = camera->GetGameObject().GetComponent<Follower>();
        motion = CameraMotion::Instance();
        world.StepFrames(2);
    }

    Vector3 CloseUp() const { return player->Position() - player->Right() * 4 + player->Up() * 7; }
    Vector3 ToPlayer() const { return (player->Position() - camera->Position()).Normalized(); }
};

TEST(CameraMotion, SwingsToTheCloseUpAndWatchesThePlayerUntilReleased) {
    Stage s;
    ASSERT_EQ(s.motion, s.camera->GetGameObject().GetComponent<CameraMotion>());
    ASSERT_EQ(s.camera->Position(), Vector3(0, 5, 0));

    s.motion->RotateTo();
    EXPECT_FALSE(s.follower->follow);
    EXPECT_FALSE(s.follower->followRotation);
    s.world.StepSeconds(0.4);
    Vector3 midway = s.camera->Position();
    EXPECT_GT(midway.z, 0.5f);  // on its way to the player's left side (+z)
    EXPECT_LT(midway.z, 3.9f);
    s.world.StepSeconds(0.45);
    ExpectNear(s.camera->Position(), {10, 7, 4});
    ExpectNear(s.camera->Forward(), s.ToPlayer());

    // The player walks on: the camera stays put but keeps turning to it.
    s.player->SetPosition({10, 0, -6});
    s.world.StepSeconds(0.5);
    ExpectNear(s.camera->Position(), {10, 7, 4});
    ExpectNear(s.camera->Forward(), s.ToPlayer());

    s.motion->RotateFrom();
    EXPECT_TRUE(s.follower->follow);
    EXPECT_TRUE(s.follower->followRotation);
    s.world.StepFrames(2);
    ExpectNear(s.camera->Position(), {0, 5, -6});
}

TEST(CameraMotion, ASecondRotateToRestartsTheSwingFromWhereTheCameraIs) {
    Stage s;
    s.motion->RotateTo();
    s.world.StepSeconds(0.4);
    Vector3 reached = s.camera->Position();

    s.player->SetPosition({10, 0, -10});  // a new close-up point: (10, 7, -6)
    s.motion->RotateTo();
    s.world.Step();
    // On from where it stood, not from where the first swing began (11 units back).
    EXPECT_LT(Vector3::Distance(s.camera->Position(), reached), 1.0f);
    s.world.StepSeconds(0.45);  // the first swing would have ended by now
    EXPECT_GT(Vector3::Distance(s.camera->Position(), s.CloseUp()), 0.1f);
    EXPECT_GT(Vector3::Distance(s.camera->Position(), Vector3(10, 7, 4)), 0.1f);
    s.world.StepSeconds(0.4);
    ExpectNear(s.camera->Position(), s.CloseUp());
}

TEST(CameraMotion, ReleasingDuringTheSwingLetsTheSwingRunOn) {
    Stage s;
    s.follower->smoothSpeedFollowMove = 0;  // a follower that has not caught up yet
    s.motion->RotateTo();
    s.world.StepSeconds(0.2);
    s.motion->RotateFrom();
    s.world.StepSeconds(0.7);
    ExpectNear(s.camera->Position(), {10, 7, 4});
}

// A runner killed during the close-up destroys its own object.
TEST(CameraMotion, ACloseUpOfAPlayerThatIsGoneHoldsItsLastLook) {
    Stage s;
    auto log = std::make_shared<host::MemoryLogSink>();
    s.world.GetLog().AddSink(log);
    s.motion->RotateTo();
    s.world.StepSeconds(0.9);
    const Vector3 looking = s.camera->Forward();
    s.world.Destroy(s.player->GetGameObject());
    s.world.StepSeconds(0.5);
    ExpectNear(s.camera->Forward(), looking);
    EXPECT_TRUE(log->Entries().empty()) << log->Entries().front().text;
}

}  // namespace
}  // namespace game::testing
