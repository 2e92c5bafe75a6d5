/*
 * Checks where UiLayout puts interface elements, in screen pixels counted from the bottom-left
 * corner. The fixture supplies a world with a fixed screen and a helper that builds elements; each
 * test creates its objects, makes a layout from that world and asks it for rectangles. One test
 * covers anchors, offsets and nested scale, the other canvases that stand in the world and are
 * seen through a camera.
 */
#include <gtest/gtest.h>

#include "host/camera/Camera.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "view/UiLayout.h"

namespace view::testing {
namespace {

using host::Vector2;

class UiLayoutTest : public ::testing::Test {
protected:
    // Every expected pixel value below derives from this 1000 by 2000 screen, so changing it means
    // working them all out again.
    UiLayoutTest() { world.GetTime().SetScreen(1000, 2000, 60); }

    // Without a parent the element is anchored to the screen. The reference leads into the
    // fixture's world, which googletest builds anew for each test, so it must not outlive the
    // test.
    host::GameObject& Element(const char* name, Vector2 anchor, Vector2 offset, Vector2 size, host::GameObject* parent = nullptr) {
        host::GameObject& o = world.CreateGameObject(name);
        if (parent) o.GetTransform().SetParent(&parent->GetTransform(), false);
        auto& rect = o.AddComponent<host::RectTransform>();
        rect.SetAnchor(anchor);
        rect.SetAnchoredPosition(offset);
        rect.SetSize(size);
        return o;
    }

    host::World world;
};

TEST_F(UiLayoutTest, AnchorsPlaceElementsAgainstTheScreenAndTheirParent) {
    host::GameObject& stick = Element("Stick", {0, 0}, {200, 300}, {300, 300});
    // Half of 1000 across gives x = 500, and 100 below the top edge gives y = 2000 - 100 = 1900.
    host::GameObject& label = Element("Label", {0.5f, 1}, {0, -100}, {600, 100});
    host::GameObject& panel = Element("Panel", {1, 1}, {-200, -200}, {400, 400});
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    host::GameObject& inner = Element("Inner", {0, 0}, {100, 0}, {100, 50}, &panel);
    // Bare gets no RectTransform, and is expected to report its parent's rectangle.
    host::GameObject& bare = world.CreateGameObject("Bare");
    bare.GetTransform().SetParent(&panel.GetTransform(), false);

    // Made only after the whole tree stands, so the result does not hinge on when the layout reads
    // the world.
    const UiLayout layout(world);
    struct Case {
        const host::GameObject* object;
        Vector2 centre;
        Vector2 size;
    } cases[] = {
        {&stick, {200, 300}, {300, 300}},
        {&label, {500, 1900}, {600, 100}},
        // Scaled by half around its own centre at (800, 1800): 200 across.
        {&panel, {800, 1800}, {200, 200}},
        // The parent's bottom-left corner (700, 1700), then its offset at the parent's scale.
        {&inner, {750, 1700}, {50, 25}},
        {&bare, {800, 1800}, {200, 200}},
    };
    for (const Case& c : cases) {
        const std::optional<UiRect> r = layout.RectOf(*c.object);
        // RectOf may return nothing, so this must stop the test before the result is dereferenced
        // below.
        ASSERT_TRUE(r) << c.object->Name();
        EXPECT_NEAR(r->centre.x, c.centre.x, 1e-3f) << c.object->Name();
        EXPECT_NEAR(r->centre.y, c.centre.y, 1e-3f) << c.object->Name();
        EXPECT_NEAR(r->size.x, c.size.x, 1e-3f) << c.object->Name();
        EXPECT_NEAR(r->size.y, c.size.y, 1e-3f) << c.object->Name();
    }
    // The stick covers x from 50 to 350 and y from 150 to 450, so moving from x = 60 to x = 40 at
    // the same height crosses its left edge.
    EXPECT_TRUE(layout.RectOf(stick)->Contains({60, 160}));
    EXPECT_FALSE(layout.RectOf(stick)->Contains({40, 160}));
}

TEST_F(UiLayoutTest, AWorldSpaceCanvasHangsOverItsPointAndShrinksWithDistance) {
    host::GameObject& eye = world.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    // At 90 degrees the half-angle's tangent is 1, so the view is 2 * 5 = 10 units high at
    // distance 5 and 20 units at distance 10.
    eye.AddComponent<host::Camera>().SetFieldOfView(90);
    host::GameObject& near = world.CreateGameObject("Near");
    near.GetTransform().SetPosition({0, 0, 5});
    near.AddComponent<host::Canvas>().SetMode(host::Canvas::RenderMode::WorldSpace);
    host::GameObject& far = world.CreateGameObject("Far");
    far.GetTransform().SetPosition({0, 0, 10});
    far.AddComponent<host::Canvas>().SetMode(host::Canvas::RenderMode::WorldSpace);
    host::GameObject& behind = world.CreateGameObject("Behind");
    behind.GetTransform().SetPosition({0, 0, -5});
    behind.AddComponent<host::Canvas>().SetMode(host::Canvas::RenderMode::WorldSpace);
    host::GameObject& nearBar = Element("NearBar", {0.5f, 0.5f}, {0, 0}, {100, 10}, &near);
    host::GameObject& farBar = Element("FarBar", {0.5f, 0.5f}, {0, 0}, {100, 10}, &far);
    host::GameObject& lost = Element("Lost", {0.5f, 0.5f}, {0, 0}, {100, 10}, &behind);

    const UiLayout layout(world);
    const std::optional<UiRect> a = layout.RectOf(nearBar);
    const std::optional<UiRect> b = layout.RectOf(farBar);
    ASSERT_TRUE(a && b);
    // The canvas stands straight ahead of the camera, so its middle falls on the middle of the
    // screen.
    EXPECT_NEAR(a->centre.x, 500, 1e-2f);
    EXPECT_NEAR(a->centre.y, 1000, 1e-2f);
    // 100 canvas pixels of 0.01 units, 5 units away with a 90-degree view 2000 pixels high.
    EXPECT_NEAR(a->size.x, 100 * 0.01f * 2000 / (2 * 5), 1e-2f);
    // The near bar comes to 200 pixels; twice the distance leaves 100.
    EXPECT_NEAR(b->size.x, a->size.x / 2, 1e-2f);
    // The bar has no Canvas of its own, so the answer has to come from its parent.
    EXPECT_TRUE(UiLayout::InWorldSpace(nearBar));
    EXPECT_FALSE(layout.RectOf(lost)) << "behind the camera it is not shown";
}

}  // namespace
}  // namespace view::testing
