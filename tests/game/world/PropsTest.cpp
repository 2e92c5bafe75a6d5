/*
 * Exercises scene props one at a time: a switching slow-down patch, a trailing trigger, two
 * tweened movers, ground shadows and a pulsing light. Each test passes its objects as JSON to the
 * shared fixture, which wraps them in a scene, loads it and throws on a content error. Time is
 * then advanced in frames, seconds or fixed steps, and transforms, speeds or colours are compared
 * with values worked out from the configured durations. Props that run in the fixed step are
 * measured from a fixed time read just before they are enabled.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/player/JoystickMovement.h"
#include "game/world/ActiveController.h"
#include "game/world/MoveSideToSide.h"
#include "game/world/RotateAround.h"
#include "host/content/ContentHarness.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "host/ui/OffScreenIndicator.h"

namespace game::testing {
namespace {

struct Props : host::testing::ContentHarness {
    explicit Props(const std::string& objects, const std::vector<std::pair<std::string, std::string>>& files = {}) {
        // Extra files go in before the scene loads, since the scene may refer to them, as the lamp
        // material does.
        for (const auto& [path, text] : files) folder.Write(path, text);
        folder.Write("scenes/props.json", R"({"objects": [)" + objects + "]}");
        LoadNow("scenes/props.json");
        if (!Errors().empty()) throw std::runtime_error(Errors().front());
    }
    // The result of the lookup is dereferenced directly, so the name must belong to an object that
    // the world can find.
    host::Transform& At(const std::string& name) { return world.Find(name)->GetTransform(); }
    void Put(const std::string& name, host::Vector3 p) { At(name).SetPosition(p); }
    /// Steps until `seconds` of fixed steps have run since `from` (one fixed step a frame at most).
    void StepFixedTo(double from, double seconds) {
        while (world.GetTime().FixedTime() < from + seconds - 1e-6) world.Step();
    }
};

// A slime patch on for 1 s, off for 1 s, ... and a walking player (speed 5) beside it.
const std::string kSlime = R"(
    {"name": "Player", "layer": 8, "position": [20, 0, 0], "components": [{"type": "JoystickMovement", "_speed": 5},
        {"type": "BoxCollider"}]},
    {"name": "Slime", "layer": 13, "components": [{"type": "BoxCollider", "_size": [3, 1, 3], "_isTrigger": true},
        {"type": "ActiveController", "_layer": 256, "_gameObject": "/Patch", "_delay": 1}]},
    {"name": "Patch"})";

TEST(ActiveController, SlowsWhoStepsInWhileOnNotWhoStandsInItWhenItSwitchesOn) {
    // The mask 256 is 1 << 8, which selects the Player's layer 8. The patch is 3 units wide around
    // the origin, so x = 20 is well outside and x = 0 is inside.
    Props p(kSlime);
    auto& slime = p.Find<ActiveController>("Slime");
    std::vector<bool> switches;
    // The listener joins after loading, when the patch is already on. The first change it hears is
    // therefore the switch to off, which is why the expected record starts with false.
    slime.OnActive.Add([&](bool on) { switches.push_back(on); });
    auto& walk = p.Find<JoystickMovement>("Player");
    p.world.StepSeconds(0.2);
    EXPECT_TRUE(slime.Active());
    p.Put("Player", {0, 0, 0});
    p.world.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(walk.CurrentSpeed(), 2) << "stepped in while on";
    p.Put("Player", {20, 0, 0});
    p.world.StepSeconds(0.9);  // 1.2: off
    EXPECT_FALSE(slime.Active());
    // A deactivated object is not found by name, so an empty result stands for the patch being
    // hidden.
    EXPECT_FALSE(p.world.Find("Patch"));
    // The player enters while the patch is off and stays put. The speed is read only after the
    // first slow-down has run out, because before that a low speed could not be told apart from a
    // new slow-down.
    p.Put("Player", {0, 0, 0});
    p.world.StepSeconds(1.3);  // 2.5: on again since 2, the first slow-down ended at 2.3
    EXPECT_TRUE(slime.Active());
    EXPECT_TRUE(p.world.Find("Patch"));
    EXPECT_FLOAT_EQ(walk.CurrentSpeed(), 5) << "standing in it when it switched on";
    EXPECT_EQ(switches, (std::vector<bool>{false, true}));
}

TEST(ActivationTrigger, TrailsAlongZAndMarksTheEnemiesItPasses) {
    // The mask 512 is 1 << 9, the Zombie's layer. The Ally on layer 14 shares its position and
    // components, so the layer is the one difference that can decide who is marked. Neither target
    // asks to be marked at start, hence the empty list before the walk.
    Props p(R"({"name": "Indicator", "components": [{"type": "OffScreenIndicator"}]},
        {"name": "Player", "position": [4, 0, 0]},
        {"name": "Trailer", "layer": 13, "position": [0, 1, -100], "components": [
            {"type": "BoxCollider", "_size": [40, 4, 1], "_isTrigger": true},
            {"type": "ActivationTrigger", "_enemy": 512, "_followObject": "/Player", "_distance": 5}]},
        {"name": "Zombie", "layer": 9, "position": [3, 0, 10], "components": [{"type": "BoxCollider"}, {"type": "Target"}]},
        {"name": "Ally", "layer": 14, "position": [3, 0, 10], "components": [{"type": "BoxCollider"}, {"type": "Target"}]})");
    p.world.StepFrames(3);
    // Only z follows: 0 - 5 = -5, while x stays 0 although the player is at x = 4, and y stays 1.
    EXPECT_EQ(p.At("Trailer").Position(), host::Vector3(0, 1, -5));
    auto& indicator = p.Find<host::OffScreenIndicator>("Indicator");
    EXPECT_TRUE(indicator.Targets().empty());
    // Moving one unit at a time takes the trigger from z = -5 to z = 15 without jumping over the
    // enemies at z = 10. It reaches them when the player is at 15.
    for (int z = 0; z <= 20; ++z) {
        p.Put("Player", {4, 0, static_cast<float>(z)});
        p.world.StepFrames(2);
    }
    EXPECT_EQ(p.At("Trailer").Position(), host::Vector3(0, 1, 15));
    ASSERT_EQ(indicator.Targets().size(), 1u);
    EXPECT_EQ(&indicator.Targets()[0].target->GetGameObject(), p.world.Find("Zombie"));
}

const std::string kSlider = R"(
    {"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [10, 0, 0]}, {"name": "C", "position": [0, 0, 10]},
    {"name": "Barrier", "position": [5, 0, 0], "components": [
        {"type": "MoveSideToSide", "points": ["/A", "/B"], "duration": 1, "_enableOnStart": false}]})";

TEST(MoveSideToSide, GoesBackAndForthInTheFixedStepAndTakesNewPointsAtTheNextEnable) {
    Props p(kSlider);
    auto& slider = p.Find<MoveSideToSide>("Barrier");
    // With _enableOnStart false nothing has moved yet, so this reading marks the true start of the
    // motion.
    const double t0 = p.world.GetTime().FixedTime();
    slider.Enable();
    struct Sample {
        double at;
        float x;
    };
    // From x = 5 to A over a second, to B over the next, and again; in-out sine is half way at half time.
    for (const Sample s : {Sample{0.5, 2.5f}, Sample{1, 0}, Sample{1.5, 5}, Sample{2, 10}, Sample{3, 0}, Sample{3.5, 5}}) {
        // Sample times are measured from t0 and not from the previous sample, so a small overshoot
        // in one wait does not add to the next.
        p.StepFixedTo(t0, s.at);
        EXPECT_NEAR(p.At("Barrier").Position().x, s.x, 1e-3f) << s.at;
    }
    // The old cycle reaches A at 3 s and B at 4 s. Had the new points applied at once, the barrier
    // would be heading for C instead of x = 10.
    slider.SetPoints({host::Ref<host::GameObject>(p.world.Find("C")), host::Ref<host::GameObject>(p.world.Find("B"))});
    p.StepFixedTo(t0, 4);
    EXPECT_NEAR(p.At("Barrier").Position().x, 10, 1e-3f) << "the old points until the next Enable";
    const double t1 = p.world.GetTime().FixedTime();
    // Enabling again starts a new first leg from the current position to the first new point, C at
    // (0, 0, 10), which takes one duration.
    slider.Enable();
    p.StepFixedTo(t1, 1);
    EXPECT_EQ(p.At("Barrier").Position(), host::Vector3(0, 0, 10));
}

TEST(RotateAround, TurnsByItsAnglesEveryDurationInTheFixedStep) {
    Props p(R"({"name": "Fan", "components": [
        {"type": "RotateAround", "rotate": [0, 360, 0], "duration": 2, "_enableOnStart": false}]})");
    const double t0 = p.world.GetTime().FixedTime();
    p.Find<RotateAround>("Fan").Enable();
    // 360 degrees in 2 s is 180 degrees a second, so 2.5 s gives 450 degrees, which is the same
    // pose as 90.
    p.StepFixedTo(t0, 2.5);
    EXPECT_EQ(p.At("Fan").Rotation(), host::Quaternion::Euler(0, 90, 0)) << "a quarter into the second turn";
}

TEST(Shadow, LiesAlongTheGroundNormalAndFlatOverAGapWithoutMoving) {
    // Each ground box is 1 high and centred 0.5 below its object, so its top face passes through
    // the object's origin and the shadows start 0.05 above it. Layer is a mask: 1 selects layer 0,
    // which the grounds have by naming none, while the decoy on layer 9 is left out.
    Props p(R"({"name": "Flat", "components": [{"type": "BoxCollider", "_size": [10, 1, 10], "_center": [0, -0.5, 0]}]},
        {"name": "Slope", "position": [20, 0, 0], "rotation": [0, 0, 30], "components": [{"type": "BoxCollider", "_size": [10, 1, 10], "_center": [0, -0.5, 0]}]},
        {"name": "Decoy", "layer": 9, "position": [40, 0, 0], "components": [{"type": "BoxCollider", "_size": [10, 1, 10]}]},
        {"name": "OnFlat", "position": [0, 0.05, 0], "rotation": [10, 20, 30], "components": [{"type": "Shadow", "Layer": 1}]},
        {"name": "OnSlope", "position": [20, 0.05, 0], "components": [{"type": "Shadow", "Layer": 1}]},
        {"name": "OverGap", "position": [40, 0.05, 0], "rotation": [10, 20, 30], "components": [{"type": "Shadow", "Layer": 1}]})");
    p.world.StepFrames(3);
    EXPECT_EQ(p.At("OnFlat").Forward(), host::Vector3::Up());
    // Turning up by the slope's own rotation gives its surface normal; the small distance allowed
    // absorbs rounding.
    const host::Vector3 normal = host::Quaternion::Euler(0, 0, 30) * host::Vector3::Up();
    EXPECT_LT(host::Vector3::Distance(p.At("OnSlope").Forward(), normal), 1e-3f);
    // This shadow began at (10, 20, 30) degrees, so identity shows that the rotation was reset and
    // not merely left alone.
    EXPECT_EQ(p.At("OverGap").Rotation(), host::Quaternion::Identity()) << "only the decoy's layer below";
    EXPECT_EQ(p.At("OverGap").Position(), host::Vector3(40, 0.05f, 0));
    EXPECT_EQ(p.At("OnSlope").Position(), host::Vector3(20, 0.05f, 0));
}

TEST(SmoothColorChange, PulsesBetweenItsColoursOncePerTwiceTheWaits) {
    Props p(R"({"name": "Light", "components": [{"type": "Renderer", "_materials": ["materials/lamp.json"]},
        {"type": "SmoothColorChange", "_renderers": ["."], "activeColor": [1, 0, 0, 1], "inActiveColor": [0, 0, 1, 1],
         "duration": 0.2, "delayPre": 0.3, "delayAfter": 0.5}]})",
            {{"materials/lamp.json", R"({"type": "Material", "_name": "Lamp"})"}});
    auto& lamp = p.Find<host::Renderer>("Light");
    const host::Color red = host::Color::Red(), blue = host::Color::Blue();
    // A pulse lasts 2 × (0.3 + 0.5) = 1.6 s: dark from 0.5 to 1.1, lit from 1.3 to 1.9, dark again from 2.1.
    struct Sample {
        double at;
        host::Color color;
    };
    double now = 0;
    // Fades run from 0.3 to 0.5, 1.1 to 1.3 and 1.9 to 2.1. The samples keep clear of them, so
    // exact colours can be compared without depending on where a frame falls inside a fade.
    for (const Sample s : {Sample{0.25, red}, Sample{0.6, blue}, Sample{1.05, blue}, Sample{1.4, red},
                           Sample{1.85, red}, Sample{2.2, blue}}) {
        // StepSeconds takes a span, so the gap since the last sample is passed: 0.6 - 0.25 = 0.35
        // for the second one.
        p.world.StepSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(lamp.GetMaterial(0)->GetColor(), s.color) << s.at;
    }
}

}  // namespace
}  // namespace game::testing
