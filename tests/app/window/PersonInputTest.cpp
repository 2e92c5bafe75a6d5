/*
 * Feeds window events to a PersonInput and checks what the joystick, button, slider and keyboard
 * of a world show for them. Tests speak in game pixels; Pointer converts these to window points
 * with the same ScreenFit that Take receives, so the conversion back is exercised too. Events are
 * handed over between frames and the widgets change in world.Step(), so a test has to step before
 * it looks at a widget.
 */
#include <gtest/gtest.h>

#include "app/window/PersonInput.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/input/Input.h"
#include "host/ui/Button.h"
#include "host/ui/Joystick.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Slider.h"
#include "view/ScreenFit.h"
#include "view/Window.h"

namespace app::testing {
namespace {

using Kind = view::WindowEvent::Kind;

// A 1000 x 2000 game screen shown at half size: game point (x, y) is window point (x/2, 1000 - y/2).
class PersonInputTest : public ::testing::Test {
protected:
    PersonInputTest() {
        world.GetTime().SetScreen(1000, 2000, 60);
        // Anchored to the bottom-left corner, so the stick's centre is game point (200, 300), from
        // which the drags are measured. Half its width is 150, and the handle range of 0.5 takes
        // 75 of that.
        stick = &Widget<host::Joystick>("Stick", {0, 0}, {200, 300}, {300, 300});
        stick->SetDeadZone(0.1f);
        stick->SetHandleRange(0.5f);  // full deflection 75 game pixels out
        button = &Widget<host::Button>("Button", {0.5f, 0.5f}, {0, 0}, {200, 100});
        button->OnClick.Add([this] { ++clicks; });
        // The centre is (500, 1000) plus (0, 400), so the track runs from x = 300 to x = 700 at y
        // = 1400. A press at x = 400 is 100 / 400 of the way, which is 2.5 on the 0 to 10 range.
        slider = &Widget<host::Slider>("Slider", {0.5f, 0.5f}, {0, 400}, {400, 50});
        slider->SetRange(0, 10);
        person.Attach(world);
    }

    // The object has no parent, so the anchor is a fraction of the whole screen: (0.5, 0.5) is
    // game point (500, 1000).
    template <class T>
    T& Widget(const char* name, host::Vector2 anchor, host::Vector2 offset, host::Vector2 size) {
        host::GameObject& o = world.CreateGameObject(name);
        auto& rect = o.AddComponent<host::RectTransform>();
        rect.SetAnchor(anchor);
        rect.SetAnchoredPosition(offset);
        rect.SetSize(size);
        return o.AddComponent<T>();
    }

    // Passes on Take's answer, which is false for a press outside the game.
    bool Pointer(Kind kind, float gameX, float gameY) {
        view::WindowEvent e;
        e.kind = kind;
        const host::Vector2 at = fit.ToWindow({gameX, gameY});
        e.x = at.x;
        e.y = at.y;
        return person.Take(e, fit);
    }
    bool Key(Kind kind, host::Key key) {
        view::WindowEvent e;
        e.kind = kind;
        e.key = key;
        return person.Take(e, fit);
    }

    host::World world;
    // Window and game are both 1:2, so the game fills the window, and a game x of -50 lands at
    // window x = -25, outside it.
    view::ScreenFit fit = view::ScreenFit::Of(500, 1000, 1000, 2000);
    // Declared after world, so it is destroyed first, while the world it is attached to still
    // exists.
    PersonInput person;
    host::Joystick* stick = nullptr;
    host::Button* button = nullptr;
    host::Slider* slider = nullptr;
    int clicks = 0;
};

TEST_F(PersonInputTest, ADragOnTheStickDeflectsItWithinItsDeadZoneAndRangeUntilLetGo) {
    // 5 of 75 pixels is a deflection of about 0.07, under the dead zone of 0.1.
    EXPECT_TRUE(Pointer(Kind::PointerDown, 205, 300)) << "a touch on the game takes it over";
    world.Step();
    EXPECT_EQ(stick->RawInput(), host::Vector2(0, 0)) << "inside the dead zone";
    // 37.5 / 75 is exactly 0.5: past the dead zone the deflection is reported as it is, not
    // rescaled to start from 0 at the zone's edge.
    Pointer(Kind::PointerMove, 200 + 37.5f, 300);
    world.Step();
    EXPECT_EQ(stick->RawInput(), host::Vector2(0.5f, 0));
    Pointer(Kind::PointerMove, 200, 300 - 300);  // far past the range: full deflection down
    world.Step();
    EXPECT_EQ(stick->RawInput(), host::Vector2(0, -1));
    Pointer(Kind::PointerUp, 200, 0);
    world.Step();
    EXPECT_EQ(stick->RawInput(), host::Vector2(0, 0));
}

TEST_F(PersonInputTest, AButtonClicksOnReleaseOverItAtTheNextInputPhase) {
    Pointer(Kind::PointerDown, 500, 1000);
    EXPECT_EQ(person.Pressed(), &button->GetGameObject());
    // Still over the button, which covers x 400 to 600 and y 950 to 1050, so a small slide between
    // press and release does not lose the click.
    Pointer(Kind::PointerUp, 520, 1010);
    EXPECT_EQ(clicks, 0) << "not between frames";
    world.Step();
    EXPECT_EQ(clicks, 1);
    Pointer(Kind::PointerDown, 500, 1000);
    Pointer(Kind::PointerUp, 500, 1500);  // slid off before letting go
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(person.Pressed(), nullptr);
    button->GetGameObject().SetActive(false);
    Pointer(Kind::PointerDown, 500, 1000);
    Pointer(Kind::PointerUp, 500, 1000);
    world.Step();
    EXPECT_EQ(clicks, 1) << "a hidden button is not there to press";
}

TEST_F(PersonInputTest, ASliderFollowsTheDragAcrossItsTrack) {
    int changes = 0;
    slider->OnValueChanged.Add([&](float) { ++changes; });
    Pointer(Kind::PointerDown, 400, 1400);  // a quarter of the way along
    world.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    // Beyond the track's right end at 700, so the value stops at the maximum.
    Pointer(Kind::PointerMove, 900, 1400);
    world.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    // The press alone already sets a value, so press and move make two changes.
    EXPECT_EQ(changes, 2);
}

TEST_F(PersonInputTest, SteeringKeysHoldTheStickAndEveryKeyReachesTheKeyboard) {
    EXPECT_TRUE(Key(Kind::KeyDown, host::Key::W));
    Key(Kind::KeyDown, host::Key::D);
    world.Step();
    // Up and right together are scaled to length 1, so each axis gets 1 / sqrt(2) instead of 1.
    EXPECT_NEAR(stick->Horizontal(), 0.7071f, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), 0.7071f, 1e-3f);
    EXPECT_TRUE(world.Get<host::Input>().GetKey(host::Key::W));
    // These three events fall between the same two steps: one step has to let go of the stick and
    // also report Space as newly pressed.
    Key(Kind::KeyUp, host::Key::W);
    Key(Kind::KeyUp, host::Key::D);
    Key(Kind::KeyDown, host::Key::Space);
    world.Step();
    EXPECT_EQ(stick->RawInput(), host::Vector2(0, 0)) << "let go with the keys";
    EXPECT_FALSE(world.Get<host::Input>().GetKey(host::Key::W));
    EXPECT_TRUE(world.Get<host::Input>().GetKeyDown(host::Key::Space));
}

TEST_F(PersonInputTest, LeavingTheStickAloneNeverTouchesIt) {
    // What the autopilot or a script sets stays set while the person does nothing.
    stick->SetInput({0, 1});
    world.Step();
    world.Step();
    EXPECT_EQ(stick->RawInput(), host::Vector2(0, 1));
    EXPECT_FALSE(Pointer(Kind::PointerDown, -50, 300)) << "a touch on the bars beside the game is no touch";
}

}  // namespace
}  // namespace app::testing
