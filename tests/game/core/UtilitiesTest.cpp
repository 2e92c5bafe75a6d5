/*
 * Checks the small helpers the game code shares: layer masks, delayed callbacks, the manual Timer,
 * launch arcs, distance tests, remapping and turning. The arithmetic ones are called directly with
 * values worked out by hand. The ones that need a component or a transform get a bare world, which
 * is stepped when time has to pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/ExtensionMethods.h"
#include "game/core/Helper.h"
#include "game/core/Timer.h"
#include "game/core/Tools.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace game {
namespace {

// Empty component that gives the routines an owner to run on and to die with.
class Owner : public host::Component {
    RW_COMPONENT(Owner)
};

TEST(Tools, HasLayerTestsBitLayerAnd31) {
    struct Case {
        std::uint32_t mask;
        int layer;
        bool expected;
    };
    // Layer numbers wrap modulo 32: 33 & 31 = 1 hits the same bit as layer 1, and -1 & 31 = 31
    // hits the top bit.
    for (const Case& c : {Case{0b10, 1, true}, Case{0b10, 33, true}, Case{0b10, 0, false}, Case{0x80000000u, 31, true},
                          Case{0x80000000u, -1, true}, Case{0, 5, false}}) {
        EXPECT_EQ(Tools::HasLayer(c.mask, c.layer), c.expected) << "mask " << c.mask << " layer " << c.layer;
    }
}

TEST(Tools, TimerCallsBackAfterGameTimeAndDiesWithItsOwner) {
    host::World world;
    Owner& a = world.CreateGameObject("a").AddComponent<Owner>();
    Owner& b = world.CreateGameObject("b").AddComponent<Owner>();
    int calledA = 0, calledB = 0;
    Tools::Timer(a, 0.5f, [&] { ++calledA; });
    Tools::Timer(b, 0.5f, [&] { ++calledB; });
    world.Destroy(b);
    // Half a second is 30 frames at 60 per second, so frame 29 is still silent and the next one
    // fires.
    world.StepFrames(29);
    EXPECT_EQ(calledA, 0);
    world.Step();
    EXPECT_EQ(calledA, 1);
    EXPECT_EQ(calledB, 0);
}

TEST(Tools, LaunchIEnumStopsTheOldRoutineOfTheSlot) {
    host::World world;
    Owner& a = world.CreateGameObject("a").AddComponent<Owner>();
    int called = 0;
    host::RoutineHandle slot = Tools::Timer(a, 0.1f, [&] { called += 1; });
    // The counter goes in as a parameter because a coroutine keeps its parameters in its frame,
    // while captures would die with the temporary lambda at the end of this statement. The first
    // routine would have added 1 at 0.1 s, so a total of exactly 10 shows it was stopped.
    Tools::LaunchIEnum(a, [](int* c) -> host::Routine {
        co_await host::WaitForSeconds(0.2f);
        *c += 10;
    }(&called), slot);
    world.StepSeconds(0.5);
    EXPECT_EQ(called, 10);
    Tools::StopIEnum(a, slot);
    EXPECT_FALSE(slot.IsRunning());
}

TEST(Timer, CountsGameTimeOnlyWhileStarted) {
    Timer t;
    t.Process(1);
    EXPECT_EQ(t.TimeFloat(), 0);
    t.Restart();
    t.Process(2.99f);
    // The whole seconds are cut off, not rounded: 2.99 reads as 2.
    EXPECT_EQ(t.TimeInteger(), 2);
    t.Stop();
    t.Process(5);
    EXPECT_FLOAT_EQ(t.TimeFloat(), 2.99f);
    t.Refresh();
    EXPECT_EQ(t.TimeFloat(), 0);
    EXPECT_FALSE(t.Started());
}

TEST(Helper, LaunchDataFollowsTheArcFormula) {
    // Apex 2 above the start, landing 0.4 above a target 3 lower: rise sqrt(4/9.8), fall from 2 + 3 - 0.4.
    const auto d = Helper::CalculateLaunchData({6, -3, 8}, {0, 0, 0}, 2);
    const float rise = std::sqrt(4 / 9.8f);
    // In numbers: the rise takes 0.639 s and the drop of 4.6 takes 0.969 s, 1.608 s together.
    const float fall = std::sqrt(2 * ((-3 + 0.4f - 2) / -9.8f));
    EXPECT_NEAR(d.timeToTarget, rise + fall, 1e-5);
    EXPECT_NEAR(d.initialVelocity.x, 6 / d.timeToTarget, 1e-5);
    EXPECT_NEAR(d.initialVelocity.y, std::sqrt(2 * 9.8f * 2), 1e-5);
    EXPECT_NEAR(d.initialVelocity.z, 8 / d.timeToTarget, 1e-5);
}

TEST(Helper, TargetAboveTheArcFliesForTheRiseOnly) {
    // The landing point, 5 + 0.4, lies 4.4 above the apex of 1, so the fall term would be the root
    // of a negative number. The time is then the rise alone, about 0.452 s, and not NaN.
    const auto d = Helper::CalculateLaunchData({0, 5, 1}, {0, 0, 0}, 1);
    EXPECT_NEAR(d.timeToTarget, std::sqrt(2 / 9.8f), 1e-6);
}

TEST(ExtensionMethods, DistanceTestsAreStrict) {
    host::World world;
    host::Transform& t = world.CreateGameObject("t").GetTransform();
    // A 3-4-5 triangle puts the transform exactly 5 from the origin, the one distance at which
    // both tests must be false.
    t.SetPosition({3, 0, 4});
    EXPECT_FALSE(ExtensionMethods::InDistance(t, {0, 0, 0}, 5));
    EXPECT_FALSE(ExtensionMethods::OutDistance(t, {0, 0, 0}, 5));
    EXPECT_TRUE(ExtensionMethods::InDistance(t, {0, 0, 0}, 5.01f));
    EXPECT_TRUE(ExtensionMethods::OutDistance(t, {0, 0, 0}, 4.99f));
    EXPECT_FLOAT_EQ(ExtensionMethods::Remap(5, 0, 10, 100, 200), 150);
    // Input outside the source range is extrapolated, not clamped: 20 is twice the range, giving
    // 100 + 2 * 100.
    EXPECT_FLOAT_EQ(ExtensionMethods::Remap(20, 0, 10, 100, 200), 300);
}

TEST(ExtensionMethods, SmoothRotationClampsItsFactor) {
    host::World world;
    host::Transform& t = world.CreateGameObject("t").GetTransform();
    ExtensionMethods::SmoothRotation(t, host::Vector3::Right(), 0.5f);
    EXPECT_NEAR(t.EulerAngles().y, 45, 1e-3);
    // A factor of 7 counts as 1: the turn ends on the target at 90 degrees and does not overshoot.
    ExtensionMethods::SmoothRotation(t, host::Vector3::Right(), 7);
    EXPECT_NEAR(t.EulerAngles().y, 90, 1e-3);
}

}  // namespace
}  // namespace game
