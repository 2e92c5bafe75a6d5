/*
 * Checks the camera's conversions between world, screen and viewport points, and how the main
 * camera is picked. The fixture sets up one tagged camera at the origin, looking along +z at a
 * screen of 1000 x 500, so the expected pixels can be worked out by hand. Screen points carry the
 * depth in front of the camera as z, which is what lets a point be converted back to the world.
 * Later tests change the screen, the aspect or the enabled state and look at the result at once,
 * without stepping the world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/camera/Camera.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"

namespace host::testing {
namespace {

// Compares axis by axis; the text names the table row or check in a failure message.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        world.GetTime().SetScreen(1000, 500, 60);
        GameObject& o = world.CreateGameObject("Main Camera");
        o.SetTag("MainCamera");
        camera = &o.AddComponent<Camera>();
        camera->SetFieldOfView(90);  // tan(45°) = 1 keeps the expected numbers exact
    }

    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ProjectsKnownPointsToPixels) {
    // The screen value holds pixels in x and y, counted from the bottom left, and depth in z. Both
    // directions are tested with the same numbers.
    struct Case {
        const char* what;
        Vector3 cameraPosition;
        Vector3 cameraEuler;
        Vector3 world;
        Vector3 screen;
    };
    // Screen 1000 x 500 (aspect 2), vertical field of view 90°: at depth d the view spans
    // 2d high and 4d wide.
    const Case cases[] = {
        {"centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {500, 250, 10}},
        {"top right corner", {0, 0, 0}, {0, 0, 0}, {20, 10, 10}, {1000, 500, 10}},
        {"bottom left corner", {0, 0, 0}, {0, 0, 0}, {-20, -10, 10}, {0, 0, 10}},
        {"off screen right", {0, 0, 0}, {0, 0, 0}, {40, 0, 10}, {1500, 250, 10}},
        {"moved camera", {3, 4, -5}, {0, 0, 0}, {3, 14, 5}, {500, 500, 10}},
        // Turned right by 90°: forward is +x, the camera's right is -z.
        {"turned right", {0, 0, 0}, {0, 90, 0}, {10, 0, -10}, {750, 250, 10}},
        // Tilted down by 90°: forward is -y, the camera's up is +z.
        {"looking down", {0, 20, 0}, {90, 0, 0}, {0, 0, 5}, {500, 312.5f, 20}},
    };
    for (const Case& c : cases) {
        camera->GetTransform().SetPosition(c.cameraPosition);
        camera->GetTransform().SetEulerAngles(c.cameraEuler);
        // For "moved camera" the point lies (0, 10, 10) from the camera. At depth 10 the view is
        // 20 high, so 10 up is the top edge, y = 500. For "looking down" the depth is 20 and the
        // view 40 high, so 5 up gives 250 + 5 / 40 * 500 = 312.5.
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-3f, c.what);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 1e-3f, c.what);
    }
}

TEST_F(CameraTest, ScreenAndWorldRoundTripForATiltedCamera) {
    camera->GetTransform().SetPosition({2, 12, -8});
    camera->GetTransform().SetEulerAngles({50, 30, 0});
    camera->SetFieldOfView(60);
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{5, 1, 3}, Vector3{-4, 0, 10}}) {
        Vector3 screen = camera->WorldToScreenPoint(p);
        // The round trip means something only for points in front of the camera, so that is
        // checked first.
        EXPECT_GT(screen.z, 0);
        ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f, "round trip");
        Vector3 viewport = camera->WorldToViewportPoint(p);
        ExpectNear(camera->ViewportToWorldPoint(viewport), p, 1e-3f, "viewport round trip");
    }
    // The viewport corners at depth 1 lie on the edges of the view.
    Vector3 corner = camera->ViewportToWorldPoint({1, 1, 1});
    // Subtracting the position and undoing the rotation brings the corner into camera space. There
    // the half height at depth 1 is tan(30°), about 0.577, as 30° is half the field of view, and
    // the half width is twice that because the aspect is 2.
    Vector3 local = Quaternion::Inverse(camera->GetTransform().Rotation()) * (corner - camera->GetTransform().Position());
    EXPECT_NEAR(local.y, std::tan(30 * Mathf::Deg2Rad), 1e-4f);
    EXPECT_NEAR(local.x, std::tan(30 * Mathf::Deg2Rad) * 2, 1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    world.GetTime().SetScreen(1080, 1920, 60);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920.0f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 4}), {540, 960, 4}, 1e-3f, "portrait centre");
    // A set aspect wins over the screen's until ResetAspect, after which the value is again 1080 /
    // 1920.
    camera->SetAspect(1);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, VisibilityNeedsThePointInFrontBetweenTheClipPlanesAndOnScreen) {
    EXPECT_TRUE(camera->IsVisible({0, 0, 10}));
    EXPECT_FALSE(camera->IsVisible({0, 0, -10})) << "behind";
    // A point behind the camera still gets a result; its negative z is how a caller can tell.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -10}).z, 0);
    EXPECT_FALSE(camera->IsVisible({0, 0, 0.1f})) << "nearer than the near plane";
    EXPECT_FALSE(camera->IsVisible({0, 0, 2000})) << "beyond the far plane";
    // At depth 10 the view reaches 20 to each side, so x = 30 lies outside.
    EXPECT_FALSE(camera->IsVisible({30, 0, 10})) << "off to the side";
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(world), camera);
    EXPECT_EQ(Camera::Main(), camera) << "the active world's";

    // This camera is enabled but has no tag, so it must be passed over in each check below.
    GameObject& untagged = world.CreateGameObject("Other");
    untagged.AddComponent<Camera>();
    GameObject& second = world.CreateGameObject("Second");
    second.SetTag("MainCamera");
    Camera& secondCamera = second.AddComponent<Camera>();

    // The first camera is ruled out in two ways, by disabling the component and then by
    // deactivating its object; both must lead to the second one.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &secondCamera);
    camera->SetEnabled(true);
    camera->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), &secondCamera);
    second.SetActive(false);
    // There is no fallback: the untagged camera is still on, yet the result is null.
    EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace host::testing
