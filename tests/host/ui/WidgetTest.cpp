/*
 * These tests attach buttons, sliders, joysticks, indicators and images to objects in a small
 * World, drive them through their public calls and check what they store or report. The Widgets
 * fixture gives each test a fresh world, a canvas object and one log, and its receivers write into
 * that log, so a test can compare the exact order in which a click reached them. Stick reuses the
 * fixture to run one joystick test over a table of cases. Where an object is destroyed, the world
 * is stepped before the result is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Joystick.h"
#include "host/ui/OffScreenIndicator.h"
#include "host/ui/Slider.h"

namespace host {
namespace {

// A component with operations a button can be bound to.
class Receiver : public Component {
    RW_COMPONENT(Receiver)
public:
    // Borrowed from the fixture and null until MakeReceiver sets it. The operations dereference it
    // unchecked, so no binding may run on a Receiver made any other way.
    std::vector<std::string>* log = nullptr;
    static void Describe(TypeBuilder& t) {
        // AddBinding finds operations by these strings, so the tests' binding names must match
        // them exactly.
        t.Operation("StartLevel", &Receiver::StartLevel).Operation("Reload", &Receiver::Reload);
    }
    void StartLevel() { log->push_back("StartLevel"); }
    void Reload() { log->push_back("Reload"); }
};

class Widgets : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> log;
    // Built from `world`, so it must stay declared after it: members are initialised in
    // declaration order.
    GameObject& canvas = world.CreateGameObject("canvas");

    Receiver& MakeReceiver() {
        auto& r = world.CreateGameObject("receiver").AddComponent<Receiver>();
        r.log = &log;
        return r;
    }
};

TEST_F(Widgets, ClickRunsBindingsInOrderThenHandlers) {
    Receiver& r = MakeReceiver();
    auto& button = canvas.AddComponent<Button>();
    EXPECT_TRUE(button.AddBinding(r, "Reload"));
    // The bindings go in the opposite order to Describe's registrations, so the log proves that
    // clicks follow the order of adding.
    EXPECT_TRUE(button.AddBinding(r, "StartLevel"));
    EXPECT_FALSE(button.AddBinding(r, "NoSuchOperation"));
    button.OnClick.Add([&] { log.push_back("handler"); });
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(log, (std::vector<std::string>{"Reload", "StartLevel", "handler"}));
    // The refused name left no entry behind, so only the two accepted bindings count.
    EXPECT_EQ(button.Bindings().size(), 2u);
}

TEST_F(Widgets, ClickDoesNothingUnlessInteractableAndActive) {
    Receiver& r = MakeReceiver();
    auto& button = canvas.AddComponent<Button>();
    button.AddBinding(r, "Reload");
    button.OnClick.Add([&] { log.push_back("handler"); });

    button.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    button.SetInteractable(true);
    // Each cause is undone before the next is tried, so every refused click has a single reason.
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    button.SetEnabled(true);
    canvas.SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_TRUE(log.empty());
    canvas.SetActive(true);
    EXPECT_TRUE(button.Click());
    // One binding plus one handler from the last click; the three refused clicks added nothing.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Widgets, BindingToADestroyedTargetIsSkipped) {
    Receiver& gone = MakeReceiver();
    Receiver& kept = MakeReceiver();
    auto& button = canvas.AddComponent<Button>();
    button.AddBinding(gone, "Reload");
    button.AddBinding(kept, "StartLevel");
    world.Destroy(gone.GetGameObject());
    // The click comes only after the world has stepped past the Destroy, and `gone` must not be
    // used from here on.
    world.Step();
    button.Click();
    EXPECT_EQ(log, std::vector<std::string>{"StartLevel"});
}

TEST_F(Widgets, SliderClampsAndReportsOnlyChanges) {
    auto& slider = canvas.AddComponent<Slider>();
    std::vector<float> seen;
    slider.OnValueChanged.Add([&](float v) { seen.push_back(v); });
    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    slider.SetValue(7);
    slider.SetValueWithoutNotify(0.5f);
    // Four calls give two reports: 0.25 once, its repeat none, 7 as the clamped 1, and the silent
    // set none, though it does change the value.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(slider.Value(), 0.5f);

    slider.SetRange(10, 0);  // given the wrong way round
    EXPECT_EQ(slider.MinValue(), 0.0f);
    EXPECT_EQ(slider.MaxValue(), 10.0f);
    slider.SetNormalizedValue(0.75f);
    EXPECT_EQ(slider.Value(), 7.5f);
    slider.SetWholeNumbers(true);
    // Turning whole numbers on rounds the current value at once, 7.5 to 8, and reports it like any
    // other change. On the range 0 to 10 that reads back as 8 / 10 = 0.8.
    EXPECT_EQ(slider.Value(), 8.0f);
    EXPECT_EQ(seen.back(), 8.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.8f);
}

struct StickCase {
    Vector2 input;
    bool snapX, snapY;
    Joystick::Axes axes;
    Vector2 direction;
};

class Stick : public Widgets, public ::testing::WithParamInterface<StickCase> {};

TEST_P(Stick, DirectionAndAxes) {
    const StickCase c = GetParam();
    auto& stick = canvas.AddComponent<Joystick>();
    stick.SetSnapX(c.snapX);
    stick.SetSnapY(c.snapY);
    stick.SetAxisOptions(c.axes);
    stick.SetInput(c.input);
    EXPECT_EQ(stick.Direction(), c.direction) << c.input;
    // The components are compared exactly, with no tolerance, so a table row must hold the very
    // floats the joystick produces.
    EXPECT_EQ(stick.Horizontal(), c.direction.x);
    EXPECT_EQ(stick.Vertical(), c.direction.y);
}

const float kDiag = std::sqrt(0.5f);
const float kAt20 = std::sin(20 * 3.14159265f / 180);  // x of a unit stick 20 degrees off vertical
const float kAt25 = std::sin(25 * 3.14159265f / 180);

INSTANTIATE_TEST_SUITE_P(
    SnappingAndLimits, Stick,
    ::testing::Values(
        StickCase{{0.3f, -0.4f}, false, false, Joystick::Axes::Both, {0.3f, -0.4f}},
        StickCase{{3, 4}, false, false, Joystick::Axes::Both, {0.6f, 0.8f}},  // cut to length 1
        StickCase{{0.5f, 0.5f}, false, false, Joystick::Axes::Horizontal, {0.5f, 0}},
        StickCase{{0.5f, 0.5f}, false, false, Joystick::Axes::Vertical, {0, 0.5f}},
        StickCase{{kDiag, kDiag}, true, true, Joystick::Axes::Both, {1, 1}},  // eight-way: a diagonal
        StickCase{{kAt20, std::cos(20 * 3.14159265f / 180)}, true, true, Joystick::Axes::Both, {0, 1}},
        StickCase{{-kAt25, std::cos(25 * 3.14159265f / 180)}, true, true, Joystick::Axes::Both, {-1, 1}},
        StickCase{{0.2f, -0.1f}, true, false, Joystick::Axes::Both, {1, -0.1f}},
        StickCase{{0.2f, 0.05f}, false, true, Joystick::Axes::Both, {0.2f, 0}},
        StickCase{{-0.1f, 0.9f}, true, false, Joystick::Axes::Horizontal, {-1, 0}}));

TEST_F(Widgets, StickDeadZoneAndRelease) {
    auto& stick = canvas.AddComponent<Joystick>();
    stick.SetDeadZone(0.1f);
    // An input exactly as long as the dead zone still counts as none; just past it, 0.11 comes
    // through unscaled.
    stick.SetInput({0.1f, 0});
    EXPECT_EQ(stick.Direction(), Vector2::Zero());
    stick.SetInput({0.11f, 0});
    EXPECT_EQ(stick.Direction(), Vector2(0.11f, 0));
    stick.Release();
    EXPECT_EQ(stick.Direction(), Vector2::Zero());
}

TEST_F(Widgets, AHiddenStickReadsAsReleasedAndHidingLetsGo) {
    GameObject& panel = world.CreateGameObject("panel");
    auto& stick = world.CreateGameObject("stick").AddComponent<Joystick>();
    stick.GetTransform().SetParent(&panel.GetTransform());
    stick.SetInput({0, 1});
    panel.SetActive(false);  // hidden mid-push
    EXPECT_EQ(stick.Direction(), Vector2::Zero());
    panel.SetActive(true);
    EXPECT_EQ(stick.Direction(), Vector2::Zero());  // shown again, still let go
    stick.SetInput({1, 0});
    stick.SetEnabled(false);
    EXPECT_EQ(stick.Horizontal(), 0);
    stick.SetEnabled(true);
    stick.SetInput({1, 0});
    EXPECT_EQ(stick.Direction(), Vector2(1, 0));
}

TEST_F(Widgets, IndicatorRegistersTargetsFromNoticesOfItsOwnWorld) {
    auto& indicator = canvas.AddComponent<OffScreenIndicator>();
    Receiver& a = MakeReceiver();
    Receiver& b = MakeReceiver();
    // The notice is static and so shared by all worlds, which is why the indicator has to ignore
    // targets from another one.
    auto& notice = OffScreenIndicator::TargetStateChanged();
    ASSERT_TRUE(notice.HasSubscribers());
    notice.Raise(a, true);
    notice.Raise(b, true);
    // A repeated notice for a held target adds no second entry.
    notice.Raise(a, true);
    ASSERT_EQ(indicator.Targets().size(), 2u);
    EXPECT_EQ(indicator.Targets()[0].target.Get(), &a);
    EXPECT_NE(indicator.IndicatorIdOf(a), indicator.IndicatorIdOf(b));
    notice.Raise(a, false);
    EXPECT_FALSE(indicator.Holds(a));
    EXPECT_TRUE(indicator.Holds(b));

    World other;
    auto& stranger = other.CreateGameObject("stranger").AddComponent<Image>();
    notice.Raise(stranger, true);
    EXPECT_FALSE(indicator.Holds(stranger));

    // `b` is the last target held, and it leaves the list without any notice being raised for it.
    world.Destroy(b.GetGameObject());
    world.Step();
    EXPECT_TRUE(indicator.Targets().empty());

    indicator.SetEnabled(false);
    notice.Raise(a, true);
    EXPECT_FALSE(indicator.Holds(a)) << "a disabled indicator does not listen";
}

TEST_F(Widgets, ImageFillIsClamped) {
    auto& image = canvas.AddComponent<Image>();
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-1);
    EXPECT_EQ(image.FillAmount(), 0.0f);
}

}  // namespace
}  // namespace host
