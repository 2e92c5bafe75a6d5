/*
 * Checks the arithmetic that carries points between the world, the picture and the window. The
 * view and projection matrices are compared with the camera's own projection, the object matrix
 * with a point worked out by hand, and ScreenFit with a portrait game shown in a wide window.
 */
#include <gtest/gtest.h>

#include "host/camera/Camera.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "view/ScreenFit.h"
#include "view/ViewMath.h"

namespace view::testing {
namespace {

using host::Vector3;

// The window must show a point where the game's own camera says it is, or touches, bars and
// markers land beside what they belong to.
TEST(ViewMath, ThePictureMatchesTheCamerasOwnProjection) {
    host::World world;
    world.GetTime().SetScreen(1080, 1920, 60);
    host::GameObject& o = world.CreateGameObject("Main Camera");
    o.SetTag("MainCamera");
    auto& camera = o.AddComponent<host::Camera>();
    camera.SetFieldOfView(60);
    struct Case {
        Vector3 position;
        Vector3 euler;
    } cameras[] = {{{0, 14, -10}, {50, 0, 0}}, {{3, 2, 1}, {10, 135, 5}}, {{-4, 6, 8}, {-20, -60, 30}}};
    const Vector3 points[] = {{0, 0, 0}, {1.5f, 0.5f, 2}, {-3, 2, 6}, {7, -1, 3}};
    for (const Case& c : cameras) {
        o.GetTransform().SetPosition(c.position);
        o.GetTransform().SetEulerAngles(c.euler);
        // The product applies the view first and the projection second. The 60 repeats the
        // camera's field of view set above, and the two must change together.
        const Mat4 clip = Perspective(60, camera.Aspect(), camera.NearClipPlane(), camera.FarClipPlane()) *
                          ViewMatrix(c.position, o.GetTransform().Rotation());
        for (const Vector3& p : points) {
            const Vector3 expected = camera.WorldToViewportPoint(p);
            // Points at or behind the near plane are skipped, since the depth range below cannot
            // hold for them and h[3] may be zero.
            if (expected.z <= camera.NearClipPlane()) continue;
            const auto h = clip.Apply(p);
            // Dividing by h[3] gives -1 to 1 across the picture, while the viewport runs from 0 to
            // 1: a middle point goes from 0 to 0.5.
            EXPECT_NEAR((h[0] / h[3] + 1) / 2, expected.x, 1e-4f);
            EXPECT_NEAR((h[1] / h[3] + 1) / 2, expected.y, 1e-4f);
            EXPECT_NEAR(h[3], expected.z, 1e-4f) << "the depth along the camera's forward";
            EXPECT_GT(h[2] / h[3], -1.0f);
            EXPECT_LT(h[2] / h[3], 1.0f);
        }
    }
}

TEST(ViewMath, ObjectMatricesScaleThenTurnThenMove) {
    const host::Quaternion turn = host::Quaternion::Euler({0, 90, 0});
    // The uneven scale exposes a wrong order: turning before scaling would end at z = 2 instead of
    // 3 - 2 = 1.
    const auto p = Trs({1, 2, 3}, turn, {2, 1, 1}).Apply({1, 0, 0});
    // (1, 0, 0) scaled to (2, 0, 0), turned onto -z, moved.
    EXPECT_NEAR(p[0], 1, 1e-5f);
    EXPECT_NEAR(p[1], 2, 1e-5f);
    EXPECT_NEAR(p[2], 1, 1e-5f);
    EXPECT_EQ(p[3], 1);
}

TEST(ScreenFit, APortraitGameSitsCentredInAWideWindowAndMapsBothWays) {
    const ScreenFit fit = ScreenFit::Of(1280, 720, 1080, 1920);
    // Height is the tighter limit: 720 / 1920 = 0.375. The picture is then 405 wide, leaving 437.5
    // on each side.
    EXPECT_FLOAT_EQ(fit.scale, 720.0f / 1920.0f);
    EXPECT_FLOAT_EQ(fit.top, 0);
    EXPECT_FLOAT_EQ(fit.left, (1280 - 1080 * fit.scale) / 2);
    // The game's bottom-left corner is the picture's lower-left corner in the window.
    const host::Vector2 corner = fit.ToWindow({0, 0});
    EXPECT_FLOAT_EQ(corner.x, fit.left);
    // The game counts y upwards and the window downwards, so game y = 0 lands on the window's
    // bottom, 720.
    EXPECT_FLOAT_EQ(corner.y, 720);
    // On the way, (300, 1500) becomes (550, 157.5) in the window.
    const host::Vector2 back = fit.ToGame(fit.ToWindow({300, 1500}));
    EXPECT_NEAR(back.x, 300, 1e-3f);
    EXPECT_NEAR(back.y, 1500, 1e-3f);
}

}  // namespace
}  // namespace view::testing
