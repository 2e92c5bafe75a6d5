/*
 * Checks when routines resume and when their frames are destroyed. A test starts a coroutine on
 * the host component, steps the world, and compares the recorded frame numbers or counters with
 * the expected ones. The first part of a routine runs inside StartRoutine, at frame 0 if the world
 * has not been stepped. Routines get pointers to the world, trace and counters, so these have to
 * stay alive as long as the routine can run.
 */
#include <gtest/gtest.h>

#include <utility>

#include "Probe.h"

namespace host::testing {
namespace {

struct Trace {
    std::vector<std::pair<std::string, std::int64_t>> marks;
    // Stores the frame count at the moment of the call, which turns "when did it resume" into a
    // number to compare.
    void Mark(World& w, std::string what) { marks.emplace_back(std::move(what), w.GetTime().FrameCount()); }
};

Routine WaitGame(World* w, Trace* t, float s) {
    t->Mark(*w, "begin");
    co_await WaitForSeconds(s);
    t->Mark(*w, "end");
}

Routine WaitReal(World* w, Trace* t, float s) {
    t->Mark(*w, "begin");
    co_await WaitForSecondsRealtime(s);
    t->Mark(*w, "end");
}

Routine WaitFrames(World* w, Trace* t, int n) {
    // With n = 3 this marks "tick" on frames 0, 1 and 2 and "end" on frame 3, as the last wait
    // also takes a frame.
    for (int i = 0; i < n; ++i) {
        t->Mark(*w, "tick");
        co_await NextFrame{};
    }
    t->Mark(*w, "end");
}

// Returns -1 while the routine has not finished, a value that no real frame has.
std::int64_t EndFrame(const Trace& t) {
    for (const auto& [what, frame] : t.marks) {
        if (what == "end") return frame;
    }
    return -1;
}

class RoutineTest : public ::testing::Test {
protected:
    // Counters written by routine frames: declared first so they outlive the world's teardown.
    int destroyed = 0, destroyedB = 0, resumed = 0;
    World world;
    // Must be declared after world, since members are initialised in order of declaration.
    Host& host = world.CreateGameObject("host").AddComponent<Host>();
    Trace trace;
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    host.StartRoutine(WaitGame(&world, &trace, 1));
    ASSERT_EQ(trace.marks.size(), 1u);
    EXPECT_EQ(trace.marks[0].second, 0);
}

// Frame time 1/60: a wait of s game seconds under time scale k ends after ceil(60 s / k) frames.
struct TimedCase {
    bool realtime;
    float seconds;
    float timeScale;
    // For real-time waits the scale plays no part: 1 s under 0.25 ends on frame 60, not 240. A
    // wait of zero seconds is the exception to the formula, which gives 0, while the wait ends on
    // frame 1.
    std::int64_t endFrame;
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaitTest, EndsOnTheFrameTheTimeIsReached) {
    const TimedCase c = GetParam();
    world.GetTime().SetTimeScale(c.timeScale);
    host.StartRoutine(c.realtime ? WaitReal(&world, &trace, c.seconds) : WaitGame(&world, &trace, c.seconds));
    // The five extra frames let a wait that ends late still record its frame, so the failure shows
    // that number and not just -1.
    world.StepFrames(int(c.endFrame) + 5);
    EXPECT_EQ(EndFrame(trace), c.endFrame);
}

INSTANTIATE_TEST_SUITE_P(Waits, TimedWaitTest,
                         ::testing::Values(TimedCase{false, 2.0f, 1.0f, 120},   // exact at 60 fps
                                           TimedCase{false, 0.0f, 1.0f, 1},     // never the same frame
                                           TimedCase{false, 1.0f, 0.25f, 240},  // stretched by slow motion
                                           TimedCase{true, 1.0f, 0.25f, 60},    // real time ignores it
                                           TimedCase{true, 0.5f, 0.0f, 30}));   // even when paused

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    host.StartRoutine(WaitFrames(&world, &trace, 3));
    world.StepFrames(5);
    const std::vector<std::pair<std::string, std::int64_t>> expected{{"tick", 0}, {"tick", 1}, {"tick", 2}, {"end", 3}};
    EXPECT_EQ(trace.marks, expected);
}

Routine EndOfFrame(World* w, Trace* t, Probe* seen) {
    co_await WaitForEndOfFrame{};
    // LateUpdate of this frame has run by now.
    t->Mark(*w, seen && seen->journal && !seen->journal->empty() ? seen->journal->back() : "none");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
    static std::vector<std::string> j;  // outlives the fixture's world
    GameObject& o = world.CreateGameObject("p");
    // The journal is set before the batch ends.
    world.BeginBatch();
    Probe& p = o.AddComponent<Probe>();
    p.journal = &j;
    world.EndBatch();
    bool done = false;
    p.onUpdate = [&](Probe& self) {
        // Starts the routine in the first Update only. LateUpdate of that frame is still to come,
        // so its entry is the one the routine should find last.
        if (std::exchange(done, true)) return;
        self.StartRoutine(EndOfFrame(&world, &trace, &self));
    };
    world.Step();
    ASSERT_EQ(trace.marks.size(), 1u);
    EXPECT_EQ(trace.marks[0], (std::pair<std::string, std::int64_t>{"probe.LateUpdate", 1}));
}

// Never ends by itself and counts only after a resume, so starting it adds nothing to steps.
Routine FixedSteps(World* w, int* steps, double* lastFixedTime) {
    for (;;) {
        co_await WaitForFixedUpdate{};
        ++*steps;
        *lastFixedTime = w->GetTime().FixedTime();
    }
}

TEST_F(RoutineTest, FixedStepWaitResumesOncePerPhysicsStep) {
    int steps = 0;
    double last = 0;
    host.StartRoutine(FixedSteps(&world, &steps, &last));
    world.StepSeconds(1.0);  // 50 steps of 0.02 s in 60 frames
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(last, 1.0, 1e-6);
}

Routine Child(World* w, Trace* t) {
    t->Mark(*w, "child");
    // Two waits from frame 0 lead to frame 2, and the parent goes on in that same frame with no
    // extra delay.
    co_await NextFrame{};
    co_await NextFrame{};
    t->Mark(*w, "child done");
}

Routine Parent(World* w, Trace* t) {
    t->Mark(*w, "parent");
    co_await Child(w, t);
    t->Mark(*w, "parent done");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    host.StartRoutine(Parent(&world, &trace));
    world.StepFrames(4);
    const std::vector<std::pair<std::string, std::int64_t>> expected{
        {"parent", 0}, {"child", 0}, {"child done", 2}, {"parent done", 2}};
    EXPECT_EQ(trace.marks, expected);
}

Routine AwaitHandle(World* w, Trace* t, RoutineHandle h) {
    co_await h;
    t->Mark(*w, "after");
}

TEST_F(RoutineTest, AwaitingAStoppedRoutineGoesOnInTheNextRoutinePhase) {
    RoutineHandle child = host.StartRoutine(WaitFrames(&world, &trace, 100));
    // The handle is awaited by a separate routine, so stopping the child must wake this one
    // although the child never reaches its end.
    host.StartRoutine(AwaitHandle(&world, &trace, child));
    world.StepFrames(2);
    child.Stop();
    world.Step();
    // The child is stopped after frame 2, so the waiting routine continues on frame 3.
    EXPECT_EQ(trace.marks.back(), (std::pair<std::string, std::int64_t>{"after", 3}));
}

Routine Until(World* w, Trace* t, const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    t->Mark(*w, "end");
}

TEST_F(RoutineTest, ConditionWaitChecksEachFrame) {
    bool flag = false;
    host.StartRoutine(Until(&world, &trace, &flag));
    world.StepFrames(3);
    // Three steps with the flag still false must not end the wait. Setting it then takes effect on
    // the next step, frame 4.
    EXPECT_EQ(EndFrame(trace), -1);
    flag = true;
    world.Step();
    EXPECT_EQ(EndFrame(trace), 4);
}

// Its destructor counts, which makes the destruction of a coroutine frame visible from outside.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

Routine Guarded(int* destroyed, int* resumed) {
    Guard g{destroyed};
    for (;;) {
        co_await NextFrame{};
        ++*resumed;
    }
}

TEST_F(RoutineTest, StoppingDestroysTheFrameAndItsLocals) {
    RoutineHandle h = host.StartRoutine(Guarded(&destroyed, &resumed));
    world.StepFrames(2);
    EXPECT_TRUE(h.IsRunning());
    // Both handles refer to the same routine, so stopping it through one has to show in the other.
    RoutineHandle copy = h;
    h.Stop();
    // Checked without a step in between: Stop destroys the frame at once.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(copy.IsRunning());
    copy.Stop();  // harmless
    world.StepFrames(2);
    // The two resumes come from the frames before Stop; the two steps after it add none.
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

Routine StopsItself(RoutineHandle* self, int* after) {
    // This wait lets StartRoutine return first, so the test has assigned the handle before Stop is
    // called through it.
    co_await NextFrame{};
    self->Stop();
    ++*after;  // the step goes on to its next suspension
    co_await NextFrame{};
    ++*after;
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    static RoutineHandle h;
    static int after;
    // A static keeps its value if the test is repeated in one process, so it is reset here.
    after = 0;
    h = host.StartRoutine(StopsItself(&h, &after));
    world.StepFrames(3);
    // Only the increment before the next suspension happens; the one after the second wait is
    // never reached.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesDieWithTheirOwner) {
    RoutineHandle h = host.StartRoutine(Guarded(&destroyed, &resumed));
    world.Step();
    // Destroying the owner is deferred, so the routine runs on until the next Step removes the
    // object.
    world.Destroy(host.GetGameObject());
    EXPECT_TRUE(h.IsRunning());  // until the end of the frame
    world.Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, LaunchRoutineReplacesWhatTheSlotHeld) {
    RoutineHandle slot;
    host.LaunchRoutine(slot, Guarded(&destroyed, &resumed));
    // A counter of its own for the second routine shows which of the two was destroyed: the first
    // goes during this call, before any step.
    host.LaunchRoutine(slot, Guarded(&destroyedB, &resumed));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(destroyedB, 0);
    EXPECT_TRUE(slot.IsRunning());
    EXPECT_EQ(world.Routines().Count(), 1u);
}

}  // namespace
}  // namespace host::testing
