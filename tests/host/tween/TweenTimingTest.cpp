/*
 * Checks how tweens run through time: easing curves, delays, loops, clocks, pausing, killing and
 * callbacks. Most tests drive the fixture's float through a getter and a setter, step the world by
 * a number of frames and compare the float with the value worked out for that moment. Tweens live
 * in the world and the Tween objects are only handles, so several tests look at what a handle
 * reports once its tween has ended. Lambdas capture locals by reference, so the world must not be
 * stepped once those are out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/core/World.h"
#include "host/tween/Tween.h"

namespace host {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kC1 = 1.70158;
constexpr double kC2 = kC1 * 1.525;
// One more than kC1, which makes the back curves land on their ends: InBack at t = 1 is kC3 - kC1
// = 1.
constexpr double kC3 = kC1 + 1;

// The curves in their textbook closed forms, written independently of the engine's.
double Expected(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The halves of an in-out curve must meet in the middle: at t = 0.5 the first form gives 2
        // * 0.25 and the second 1 - 1 / 2, both 0.5.
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::InBack: return kC3 * t * t * t - kC1 * t * t;
        case Ease::OutBack: return 1 + kC3 * std::pow(t - 1, 3) + kC1 * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5 ? std::pow(2 * t, 2) * ((kC2 + 1) * 2 * t - kC2) / 2
                           : (std::pow(2 * t - 2, 2) * ((kC2 + 1) * (t * 2 - 2) + kC2) + 2) / 2;
    }
    // Reached by an ease without a formula above. The expected value is then -10, far from what a
    // curve from 0 to 10 gives, so an ease added to the list below fails until its formula is
    // written.
    return -1;
}

// A world stepping 1/60 s frames and a float that tweens drive.
class TweenTiming : public ::testing::Test {
protected:
    World world;
    float value = 0;

    // The getter supplies the start value and the setter receives each new one. All tweens made
    // here share the one float, so two running at once would overwrite each other.
    Tween Drive(float to, float duration) {
        return Tween::To(world, [this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
};

class EaseCurve : public TweenTiming, public ::testing::WithParamInterface<Ease> {};

TEST_P(EaseCurve, ValueFollowsTheCurveAndLandsOnTheEnd) {
    const Ease ease = GetParam();
    Tween t = Drive(10, 1).SetEase(ease);
    // Stops one frame short of the end, because the last frame is held to a stricter check.
    for (int frame = 1; frame <= 59; ++frame) {
        world.Step();
        EXPECT_NEAR(value, 10 * Expected(ease, frame / 60.0), 1e-4) << "frame " << frame;
    }
    world.Step();
    // Compared without a tolerance: a finished tween must leave the exact end value, free of
    // rounding from the curve or from adding up 60 frame times.
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(EveryEase, EaseCurve,
                         ::testing::Values(Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad,
                                           Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                                           Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutBack));

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    Drive(10, 1);
    world.StepFrames(15);
    // OutQuad at a quarter of the time is 1 - 0.75 * 0.75 = 0.4375, so 4.375; a linear tween would
    // be at 2.5.
    EXPECT_NEAR(value, 10 * Expected(Ease::OutQuad, 0.25), 1e-4);
}

TEST_F(TweenTiming, DelayPostponesTheStartAndTheStartValueIsReadAfterIt) {
    value = 1;
    Drive(5, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    world.StepFrames(15);
    EXPECT_EQ(value, 1.0f);
    value = 3;  // changed during the delay: the tween starts from here
    // 15 frames finish the delay and 30 play half of the tween: 3 + (5 - 3) * 0.5 = 4. A start
    // value read when the tween was made would give 3.
    world.StepFrames(15 + 30);
    EXPECT_NEAR(value, 3 + 2 * 0.5, 1e-4);
}

TEST_F(TweenTiming, ZeroLengthTweenLandsAtTheNextUpdate) {
    bool done = false;
    Drive(7, 0).OnComplete([&] { done = true; });
    // Even without any length the tween writes nothing when it is made; the value and the callback
    // both come with the next step.
    EXPECT_EQ(value, 0.0f);
    world.Step();
    EXPECT_EQ(value, 7.0f);
    EXPECT_TRUE(done);
}

struct LoopCase {
    LoopType type;
    int loops;
    int frame;  // 1/60 s frames of a 0 -> 10 linear tween lasting 0.5 s per loop
    float expected;
    bool active;
};

class Loops : public TweenTiming, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ValueAtKnownTimes) {
    const LoopCase c = GetParam();
    int completions = 0;
    Tween t = Drive(10, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    world.StepFrames(c.frame);
    EXPECT_NEAR(value, c.expected, 1e-4);
    EXPECT_EQ(t.IsActive(), c.active);
    // Completion belongs to the whole tween, not to a loop: still 0 while loops remain, and
    // exactly 1 after the last.
    EXPECT_EQ(completions, c.active ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    RestartYoyoIncrementalEndless, Loops,
    ::testing::Values(LoopCase{LoopType::Restart, 3, 45, 5, true},   // second loop, halfway
                      LoopCase{LoopType::Restart, 3, 90, 10, false},  // ends on the end value
                      LoopCase{LoopType::Yoyo, 2, 15, 5, true},       // going out
                      LoopCase{LoopType::Yoyo, 2, 45, 5, true},       // coming back
                      LoopCase{LoopType::Yoyo, 2, 51, 3, true},
                      LoopCase{LoopType::Yoyo, 2, 60, 0, false},      // an even yoyo ends where it began
                      LoopCase{LoopType::Yoyo, 3, 90, 10, false},
                      LoopCase{LoopType::Incremental, 2, 45, 15, true},
                      LoopCase{LoopType::Incremental, 2, 60, 20, false},
                      LoopCase{LoopType::Restart, -1, 615, 5, true},  // endless: 20.5 loops in, still going
                      LoopCase{LoopType::Yoyo, -1, 621, 7, true}));

TEST_F(TweenTiming, KillStopsWhereItStandsWithoutCompleting) {
    bool done = false;
    Tween t = Drive(10, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    world.StepFrames(30);
    t.Kill();
    world.StepFrames(60);
    EXPECT_NEAR(value, 5, 1e-4);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenTiming, KillWithCompleteJumpsToTheEndAndCompletes) {
    bool done = false;
    Tween t = Drive(10, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { done = true; });
    world.StepFrames(10);
    // Takes effect without another step. Three yoyo loops end on the far side, so the final value
    // is 10 although the first loop is still running; two loops would end at 0.
    t.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, AutoKillOffKeepsAFinishedTweenAliveAtItsEnd) {
    int completions = 0;
    Tween t = Drive(4, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    // Twice the length of the tween, so a completion reported again in later frames would show in
    // the count.
    world.StepFrames(60);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
    // Changed from outside to tell a tween that rests from one that keeps writing its end value.
    value = 0;
    world.StepFrames(5);
    EXPECT_EQ(value, 0.0f) << "a finished tween writes no more";
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, HandlesStaySafeAfterTheTweenAndTheWorldAreGone) {
    Tween t = Drive(1, 0.1f);
    world.StepFrames(10);
    // The rest needs a handle whose tween is gone, hence the assertion that stops the test.
    ASSERT_FALSE(t.IsActive());
    // A new tween may reuse the slot; the old handle must not reach it.
    Tween fresh = Drive(2, 1);
    t.Kill();
    // Setters on a dead handle do nothing but still return something to chain on.
    t.SetEase(Ease::InBack).SetLoops(3).OnComplete([] {});
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(t == fresh);

    Tween orphan;
    {
        World other;
        float v = 0;
        orphan = Tween::To(other, [&] { return v; }, [&](float x) { v = x; }, 1, 1);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    // The float that the setter refers to went out of scope with the block, so completing through
    // this handle must not call it.
    orphan.Kill(true);
    EXPECT_EQ(orphan.Duration(), 0.0f);
    // A handle that was not given a tween behaves like a dead one: Kill is harmless and it tests
    // as false.
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty);
}

// Losing the target is not completion: the tween is removed, and OnComplete does not run.
TEST_F(TweenTiming, TweenOfADestroyedTargetDiesSilently) {
    GameObject& box = world.CreateGameObject("box");
    bool done = false;
    Tween t = Tween::Move(box.GetTransform(), {10, 0, 0}, 1).OnComplete([&] { done = true; });
    world.StepFrames(10);
    world.Destroy(box);
    world.StepFrames(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(done);
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenTiming, LinkedTweenDiesWithItsLink) {
    GameObject& owner = world.CreateGameObject("owner");
    // The tween writes a plain float and has no object of its own to follow; the link ties its
    // life to the owner.
    Tween t = Drive(10, 1).SetLink(owner);
    world.StepFrames(6);
    world.Destroy(owner);
    world.Step();  // the owner goes at the end of this frame
    const float frozen = value;
    world.StepFrames(30);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, frozen);
    // Shows that the tween was dropped on the way and not completed.
    EXPECT_LT(value, 10);
}

// After 30 frames 0.5 s of real time but only 0.125 s of scaled time have passed, hence 5 and
// 1.25. Sixty frames end the first tween and bring the second to a quarter of its way.
TEST_F(TweenTiming, RealtimeTweenIgnoresTheTimeScaleAndNormalOneFollowsIt) {
    world.GetTime().SetTimeScale(0.25f);
    float slow = 0;
    Tween real = Drive(10, 1).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Realtime);
    Tween::To(world, [&] { return slow; }, [&](float v) { slow = v; }, 10, 1).SetEase(Ease::Linear);
    world.StepFrames(30);
    EXPECT_NEAR(value, 5, 1e-4);
    EXPECT_NEAR(slow, 1.25, 1e-4);
    world.StepFrames(30);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(real.IsActive());
    EXPECT_NEAR(slow, 2.5, 1e-4);
}

TEST_F(TweenTiming, FixedStepTweenAdvancesByTheFixedSteps) {
    Drive(10, 2).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Fixed);
    world.StepFrames(37);
    // The expected value is worked out from the world's own fixed clock, so the test does not
    // depend on the length of a fixed step.
    const double fixedTime = world.GetTime().FixedTime();
    // Makes sure that enough fixed steps have run for the comparison to mean something.
    ASSERT_GT(fixedTime, 0.5);
    EXPECT_NEAR(value, 10 * fixedTime / 2, 1e-4);
    EXPECT_NE(fixedTime, world.GetTime().GameTime()) << "the case must tell fixed steps from frames";
}

// From turns the tween round: the 2 passed as target becomes the start, written at once, and the
// current 8 becomes the end.
TEST_F(TweenTiming, FromJumpsToTheGivenValueAndPlaysBackToTheCurrentOne) {
    value = 8;
    Drive(2, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(value, 2.0f);
    world.StepFrames(30);
    EXPECT_NEAR(value, 5, 1e-4);
    world.StepFrames(30);
    EXPECT_EQ(value, 8.0f);
}

TEST_F(TweenTiming, FromValueAndRelativeSetTheStartAndTheEnd) {
    value = 100;
    // With a value given, the target stays the end: the tween runs from 4 to 10 and the current
    // 100 plays no part. Halfway is 7.
    Drive(10, 1).SetEase(Ease::Linear).From(4.0f);
    world.StepFrames(30);
    EXPECT_NEAR(value, 7, 1e-4);

    float other = 3;
    // A relative target is added to the start value: 3 + 2 = 5.
    Tween::To(world, [&] { return other; }, [&](float v) { other = v; }, 2, 1).SetEase(Ease::Linear).SetRelative();
    world.StepFrames(60);
    EXPECT_EQ(other, 5.0f);
}

TEST_F(TweenTiming, CallbacksMayKillAndMakeTweensDuringAnUpdate) {
    std::vector<std::string> log;
    float second = 0;
    // Lasts 5 s, so it is still running when the callback kills it in the sixth frame, while the
    // world is in the middle of updating its tweens.
    Tween other = Drive(10, 5);
    Tween::To(world, [&] { return second; }, [&](float v) { second = v; }, 1, 0.1f).OnComplete([&] {
        log.push_back("first done");
        other.Kill();
        // Has no length, so only the rule that new tweens wait for the next update keeps it from
        // finishing in the frame that made it.
        Tween::To(world, [&] { return second; }, [&](float v) { second = v; }, 3, 0).OnComplete([&] {
            log.push_back("chained done");
        });
    });
    world.StepFrames(6);
    EXPECT_EQ(log, std::vector<std::string>{"first done"}) << "a tween made in a callback waits for the next update";
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "chained done"}));
    EXPECT_EQ(second, 3.0f);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTiming, KillByTargetAndKillAll) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    Tween moveA = Tween::Move(a.GetTransform(), {1, 0, 0}, 1);
    Tween scaleA = Tween::Scale(a.GetTransform(), 2.0f, 1);
    Tween moveB = Tween::Move(b.GetTransform(), {1, 0, 0}, 1);
    // Returns how many tweens it killed: both on this transform, whatever property they drive, and
    // none on the other.
    EXPECT_EQ(world.Tweens().Kill(a.GetTransform()), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    // Passing true completes what is killed, so the remaining move lands on its target without a
    // step.
    world.Tweens().KillAll(true);
    EXPECT_FALSE(moveB.IsActive());
    EXPECT_EQ(b.GetTransform().Position(), Vector3(1, 0, 0));
}

TEST_F(TweenTiming, PauseHoldsTheClock) {
    Tween t = Drive(10, 1).SetEase(Ease::Linear);
    world.StepFrames(15);
    t.Pause();
    world.StepFrames(30);
    EXPECT_NEAR(value, 2.5, 1e-4);
    t.Play();
    world.StepFrames(15);
    EXPECT_NEAR(value, 5, 1e-4);
    // Only the 15 + 15 frames spent playing count; the 30 paused ones are left out, or this would
    // be 1.0.
    EXPECT_NEAR(t.Elapsed(), 0.5, 1e-4);
}

}  // namespace
}  // namespace host
