/*
 * Checks that the goals turn a player onto a target by moving a slider whose effect they are not
 * told, and that they report a car's boarding place only while it is active. The rider ties slider
 * to yaw through a callback, so a call to Aim acts on the player at once and no world step is
 * needed between calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/RideGoals.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/ui/Slider.h"

namespace app {
namespace {

/// A player turned by a slider in a way the autopilot is not told: `sweep` degrees over the
/// slider's range, from `base` at its low end (a negative sweep turns the other way).
struct Rider {
    host::World world;
    host::GameObject& player = world.CreateGameObject("Player");
    host::Slider& slider = world.CreateGameObject("Aim").AddComponent<host::Slider>();
    Rider(float base, float sweep) {
        player.SetTag("Player");
        // Added before the first SetValue, so that this value turns the player too: 120 + 120 *
        // 0.5 gives a start at yaw 180.
        slider.OnValueChanged.Add([this, base, sweep](float v) { player.GetTransform().SetEulerAngles({0, base + sweep * v, 0}); });
        slider.SetValue(0.5f);
    }
    host::GameObject& Zombie(host::Vector3 at) {
        host::GameObject& z = world.CreateGameObject("Zombie");
        z.SetTag("Enemy");
        z.GetTransform().SetPosition(at);
        return z;
    }
    // Degrees left between the player's yaw and the target. atan2 takes x before z because yaw 0
    // looks along +z and grows towards +x. DeltaAngle wraps, so yaw 211 against a wanted -149
    // counts as 0.
    float Off(const host::GameObject& target) const {
        const host::Vector3 to = target.GetTransform().Position() - player.GetTransform().Position();
        const float wanted = std::atan2(to.x, to.z) * host::Mathf::Rad2Deg;
        return std::abs(host::Mathf::DeltaAngle(player.GetTransform().EulerAngles().y, wanted));
    }
};

TEST(RideGoals, TurnsThePlayerOntoTheNearestZombieWhateverWayTheSliderTurnsIt) {
    struct Case {
        float base, sweep;
    };
    // For yaw 211 the slider has to end near 0.76, 0.24 and 0.64. The second case needs a move
    // downwards from 0.5, so a fixed idea of the direction would fail.
    for (const Case c : {Case{120, 120}, Case{240, -120}, Case{160, 80}}) {
        SCOPED_TRACE(c.base);
        Rider r(c.base, c.sweep);
        host::GameObject& near = r.Zombie({-6, 0, -10});  // yaw about 211
        r.Zombie({8, 0, -30});
        RideGoals goals;
        // Six calls must be enough to come within one degree.
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(goals.Aim(r.world));
        EXPECT_LT(r.Off(near), 1.0f);
    }
}

TEST(RideGoals, LeavesTheSliderAloneWhenItIsHiddenOrNothingIsInSight) {
    Rider r(120, 120);
    RideGoals goals;
    EXPECT_TRUE(goals.Aim(r.world)) << "the slider shows: aiming is all there is to do";
    EXPECT_FLOAT_EQ(r.slider.Value(), 0.5f);
    r.Zombie({0, 0, -100});
    // True means that the slider shows, not that it was moved: with the zombie 100 units off, the
    // value stays.
    EXPECT_TRUE(goals.Aim(r.world));
    EXPECT_FLOAT_EQ(r.slider.Value(), 0.5f) << "out of sight";
    r.slider.GetGameObject().SetActive(false);
    EXPECT_FALSE(goals.Aim(r.world));
}

TEST(RideGoals, TheCarIsAGoalOnlyOnceItsBoardingPlaceShows) {
    host::World world;
    host::GameObject& set = world.CreateGameObject("TriggerSet");
    host::GameObject& marker = world.CreateGameObject("Marker", &set.GetTransform());
    marker.SetTag("RideGoal");
    // The marker itself stays active; it is hidden through its parent, and that must count as
    // well.
    set.SetActive(false);
    EXPECT_EQ(RideGoals::Car(world), nullptr);
    set.SetActive(true);
    EXPECT_EQ(RideGoals::Car(world), &marker);
}

}  // namespace
}  // namespace app
