/*
 * Loads the bundled camera rig beside a bare player and checks, once the camera has settled, where
 * it stands and where it looks. The scene names the player for the rig's Follower and
 * CameraMotion, while the expected place is worked out from the follower's own offset, so retuning
 * that offset needs no change here.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/BundledContent.h"
#include "game/player/CameraMotion.h"
#include "game/player/Follower.h"
#include "host/camera/Camera.h"
#include "host/camera/CameraShaker.h"
#include "host/content/ContentHarness.h"

namespace game::testing {
namespace {

TEST(CameraRigTemplate, CarriesTheMainCameraBehindThePlayerAndLooksAtIt) {
    host::testing::ContentHarness h;
    h.folder.Write("templates/camera_rig.json", BundledFile("templates/camera_rig.json"));
    h.folder.Write("scenes/s.json", R"({"objects": [
        {"name": "Player", "position": [3, 0, 4]},
        {"template": "templates/camera_rig.json", "position": [30, 20, -30],
         "components": [{"type": "Follower", "target": "/Player"}, {"type": "CameraMotion", "_player": "/Player"}]}]})");
    h.LoadNow("scenes/s.json");
    ASSERT_TRUE(h.Errors().empty()) << h.Errors().front();

    host::Camera* main = host::Camera::Main(h.world);
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->GetComponent<host::CameraShaker>(), nullptr);
    host::Transform& rig = *main->GetTransform().Parent();
    Follower& follower = *rig.GetGameObject().GetComponent<Follower>();
    EXPECT_EQ(CameraMotion::Instance(), rig.GetGameObject().GetComponent<CameraMotion>());
    EXPECT_FALSE(rig.GetGameObject().SurvivesSceneLoads());  // the camera belongs to its level

    // The rig starts at (30, 20, -30), far from its goal, and needs this time to glide in before
    // the 0.01 tolerances can hold.
    h.world.StepSeconds(3);
    host::Vector3 player{3, 0, 4};
    host::Vector3 camera = main->GetTransform().Position();
    EXPECT_LT(host::Vector3::Distance(camera, player + follower.offset), 0.01f);
    EXPECT_LT(camera.z, player.z);  // behind
    EXPECT_GT(camera.y, player.y);  // and above
    // The follower aims 2 units above its target, here at (3, 2, 4), not at the player's own
    // position.
    host::Vector3 toPlayer = (player + host::Vector3(0, 2, 0) - camera).Normalized();
    EXPECT_LT(host::Vector3::Distance(main->GetTransform().Forward(), toPlayer), 0.01f);
    EXPECT_TRUE(main->IsVisible(player));
}

}  // namespace
}  // namespace game::testing
