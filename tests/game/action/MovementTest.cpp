/*
 * Plays one small level frame by frame and checks how a runner on a path changes speed, stops,
 * comes back to its path and dies. RunnerLevel writes the level as JSON, boots the game and clicks
 * Start, so a test begins inside the running level and then only steps the world and reads the
 * runner's Movement and DieChecker. The path is 50 units long and the speed 10, so a second of
 * play is 10 units of x and 0.2 of the path's time. Hazards are spliced in as extra JSON, and
 * outcomes are read from death counts, scene load counts and report names.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameHarness.h"
#include "game/action/AbbysTrigger.h"
#include "game/action/DieChecker.h"
#include "game/action/Movement.h"
#include "game/core/GameManager.h"
#include "host/camera/CameraShaker.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"

namespace game::testing {
namespace {

/// Level A: a straight path of length 50 along +x and a runner on layer 3 carried along it at
/// speed 10, whose death reloads the level (`restart`) or wins it. `extra` adds objects.
struct RunnerLevel : GameHarness {
    // `extra` is pasted right behind the last object of the list, so it has to begin with a comma
    // and hold complete objects; an empty string leaves the list as it is.
    explicit RunnerLevel(bool restart = true, const std::string& extra = "") {
        folder.Write("scenes/a.json", R"({"name": "Level A", "objects": [
            {"template": "templates/ui.json"},
            {"name": "Camera", "components": [{"type": "CameraShaker"}]},
            {"name": "Path", "components": [{"type": "Path", "_controlPoints": [[0, 0, 0], [50, 0, 0]],
                "_samplesPerSegment": 1}]},
            {"name": "Runner", "layer": 3, "components": [
                {"type": "Movement", "_pathSource": "/Path", "_speed": 10},
                {"type": "CapsuleCollider", "_radius": 0.25, "_height": 1.8, "_center": [0, 0.9, 0]},
                {"type": "Rigidbody", "_isKinematic": true},
                {"type": "DieChecker", "_layer": 16, "_movement": ".", "_bodyTransform": "Model", "_rig": "Model",
                 "_restartScene": )" + std::string(restart ? "true" : "false") + R"(}],
             "children": [{"name": "Model", "components": [{"type": "Rig"}]}]})" +
                                              extra + "]}");
        Returning(0);
        Boot();
        Click("Menu/Start");
    }
    Movement& Runner() { return Find<Movement>("Runner"); }
    DieChecker& Checker() { return Find<DieChecker>("Runner"); }
};

// Time grows by 10 / 50 = 0.2 a second: 0.2 after one second and 1.0 after five. The last 0.1 s
// then carries the runner about 1 unit past the start, where without the loop it would sit at x
// 50.
TEST(Movement, TimeGrowsByLengthOverSpeedAndThePathLoops) {
    RunnerLevel h;
    Movement& m = h.Runner();
    // The normal speed arrives through a zero-length tween, after the first frame's step.
    EXPECT_FLOAT_EQ(m.CurrentSpeed(), 10);
    h.world.StepSeconds(1);
    EXPECT_NEAR(m.Time(), 0.2f, 0.005f);
    EXPECT_NEAR(m.GetTransform().Position().x, 10, 0.2f);
    h.world.StepSeconds(4);
    EXPECT_NEAR(m.Time(), 1.0f, 0.005f);
    h.world.StepSeconds(0.1);
    // Past time 1 the looping query reads from the start again.
    EXPECT_LT(m.GetTransform().Position().x, 1.5f);
}

// A frame places the runner by the time it had before that frame advanced it. After half a second
// that is about 0.1 * 50 = 5; a position taken from the new time would be off by a whole frame's
// travel, far more than the 0.001 allowed.
TEST(Movement, PositionFollowsTheTimeOfTheFrameBefore) {
    RunnerLevel h;
    Movement& m = h.Runner();
    h.world.StepSeconds(0.5);
    const float before = m.Time();
    h.world.Step();
    EXPECT_NEAR(m.GetTransform().Position().x, before * 50, 1e-3f);
}

// Neither call cancels the other. The speed-up lasts 0.05 s and the return to normal, begun 0.02 s
// later, lasts 0.2 s, so the return finishes last and the speed settles at 10.
TEST(Movement, OverlappingSpeedTweensBothWriteAndTheLastToFinishDecides) {
    RunnerLevel h;
    Movement& m = h.Runner();
    h.world.StepSeconds(0.2);
    m.SpeedUp(4, true, 0.05f);
    h.world.StepSeconds(0.02);
    m.NormalizeSpeed(true, 0.2f);
    h.world.StepSeconds(0.05);
    EXPECT_GT(m.CurrentSpeed(), 10.5f);  // the speed-up is still writing
    h.world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(m.CurrentSpeed(), 10);
}

// Restoring happens in two stages, first the way back to the path and then the speed. At 0.15 s
// the runner is still off the path, at 0.32 s it is on it and may move but is slower than 10, and
// at 0.64 s it has its full speed.
TEST(Movement, StopThenRestoreGlidesBackAndRegainsTheSpeed) {
    RunnerLevel h;
    Movement& m = h.Runner();
    h.world.StepSeconds(1);
    m.Stop();
    m.RemoveSpeed(false, 0);
    host::Transform& t = m.GetTransform();
    t.SetPosition(t.Position() + host::Vector3{0, 0, 2});
    // The shift changed only z, so this x is still the place of the halt. Comparing the time with
    // x / 50 later shows that the run resumes there and does not jump along the path.
    const float x = t.Position().x;
    h.world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(t.Position().z, 2);  // stopped: nothing moves it
    m.Restore();
    h.world.StepSeconds(0.15);
    EXPECT_GT(t.Position().z, 0.1f);
    h.world.StepSeconds(0.17);
    EXPECT_TRUE(m.CanMove());
    EXPECT_NEAR(t.Position().z, 0, 1e-4f);
    EXPECT_NEAR(m.Time(), x / 50, 0.005f);
    EXPECT_LT(m.CurrentSpeed(), 10);
    h.world.StepSeconds(0.32);
    EXPECT_FLOAT_EQ(m.CurrentSpeed(), 10);
}

// Begins with a comma because it is appended to the object list. The box is 1 wide around x 5, so
// its near face is at 4.5, and `_layer` 8 is the bit of the runner's layer 3 (1 << 3).
const char* kAbyss = R"(,
    {"name": "Abyss", "position": [5, 1, 0], "components": [
        {"type": "BoxCollider", "_size": [1, 2, 4], "_isTrigger": true},
        {"type": "AbbysTrigger", "_movement": "/Runner", "_dieChecker": "/Runner", "_layer": 8, "_delay": 1}]})";

// The runner touches the box at x 4.25, about 0.43 s in, and the delay of 1 s puts the death near
// 1.43 s. The checks at 0.5, 1.35 and 1.55 s fall just after the touch, just before the death and
// just after it.
TEST(AbbysTrigger, SlowsTheRunnerToAHaltThenKillsItOnce) {
    RunnerLevel h(true, kAbyss);
    int deaths = 0;
    h.Checker().OnDie.Add([&] { ++deaths; });
    Movement& m = h.Runner();
    h.world.StepSeconds(0.5);  // the capsule's front reaches the trigger at x 4.5 - 0.25
    EXPECT_LT(m.CurrentSpeed(), 10);
    EXPECT_EQ(deaths, 0);
    h.world.StepSeconds(0.85);
    EXPECT_GT(m.CurrentSpeed(), 0);
    EXPECT_EQ(deaths, 0);
    h.world.StepSeconds(0.2);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(m.CurrentSpeed(), 0);
    EXPECT_FALSE(m.CanMove());
    // Walked out and in again: the trigger is spent.
    host::Transform& t = m.GetTransform();
    // At x 2 the capsule is clear of the box, which spans 4.5 to 5.5, so x 5 is a fresh entry.
    // Both moves end near 2.05 s, before the reload due a second after the death replaces the
    // runner.
    t.SetPosition({2, 0, 0});
    h.world.StepSeconds(0.2);
    t.SetPosition({5, 0, 0});
    h.world.StepSeconds(0.3);
    EXPECT_EQ(deaths, 1);
}

// The box stands where the abyss does, so it is touched at about 0.43 s. The checker is set to
// restart the level, yet the reports show a win, because no death is involved.
TEST(Movement, AFinishLineEasesTheRunToAStopAndWins) {
    RunnerLevel h(true, R"(,
        {"name": "Finish", "position": [5, 1, 0], "components": [
            {"type": "BoxCollider", "_size": [1, 2, 4], "_isTrigger": true}, {"type": "Finish", "_layer": 8}]})");
    Movement& m = h.Runner();
    h.world.StepSeconds(0.5);
    EXPECT_LT(m.CurrentSpeed(), 10);
    h.world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(m.CurrentSpeed(), 0);
    EXPECT_EQ(h.ReportNames(), (std::vector<std::string>{"level_start", "level_finished"}));
}

// The second death at 0.3 s must neither postpone the reload nor add another. There is no load by
// 0.9 s and one by 1.1 s; a timer begun anew would fire at 1.3 s, and an added one would show
// within the 2 s waited at the end.
TEST(DieChecker, ARestartingDeathReloadsTheLevelOneSecondLaterOnce) {
    RunnerLevel h(true);
    const int loads = h.Scenes().LoadCount();
    DieChecker& checker = h.Checker();
    checker.Die();
    h.world.StepSeconds(0.3);
    checker.Die();  // a second cause of death in the same run
    // Becomes null when the model is missing, so the assertion ends the test before the pointer is
    // read.
    const host::Transform* model = h.world.Find("Model") ? &h.world.Find("Model")->GetTransform() : nullptr;
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Parent(), nullptr);
    EXPECT_FALSE(h.Runner().CanMove());
    EXPECT_EQ(h.Find<host::CameraShaker>("Camera").History().size(), 2u);
    h.world.StepSeconds(0.6);
    EXPECT_EQ(h.Scenes().LoadCount(), loads);
    h.world.StepSeconds(0.2);
    EXPECT_EQ(h.Scenes().LoadCount(), loads + 1);
    EXPECT_EQ(h.Active(), "Level A");
    h.world.StepSeconds(2);
    EXPECT_EQ(h.Scenes().LoadCount(), loads + 1);
    EXPECT_EQ(h.ReportNames(), (std::vector<std::string>{"level_start"}));  // a reload, not a loss
}

// Destroying the runner takes its checker along, so the one-second wait for the reload must not
// depend on either of them still existing.
TEST(DieChecker, TheReloadOutlivesTheRunnerObject) {
    RunnerLevel h(true);
    const int loads = h.Scenes().LoadCount();
    h.Checker().Die();
    h.world.Destroy(*h.world.Find("Runner"));  // as a body does with its own object at death
    h.world.StepSeconds(1.1);
    EXPECT_EQ(h.Scenes().LoadCount(), loads + 1);
}

// Three calls on two checkers give a single win, so the guard has to hold for the level and not
// only within one checker.
TEST(DieChecker, ACheckerThatDoesNotRestartWinsTheLevelOnce) {
    const std::string twoMore = R"(,
        {"name": "StarTarget", "components": [{"type": "DieChecker", "_bodyTransform": "Model", "_rig": "Model"}],
         "children": [{"name": "Model", "components": [{"type": "Rig"}]}]})";
    RunnerLevel h(false, twoMore);
    h.Checker().Die();
    h.Find<DieChecker>("StarTarget").Die();
    h.Checker().Die();
    h.world.StepSeconds(3);
    EXPECT_EQ(h.ReportNames(), (std::vector<std::string>{"level_start", "level_finished"}));
    EXPECT_EQ(h.Active(), "Level B");
    EXPECT_EQ(h.File("level.json"), R"({"value":1})");
}

// The checker's `_layer` 16 is the bit of layer 4 (1 << 4), where Deadly is; Harmless is on layer
// 2, whose bit is 4. Deadly starts much higher so that it is still falling when the runner is
// moved beneath it.
TEST(DieChecker, OnlyADeadlyCollisionKills) {
    const std::string blocks = R"(,
        {"name": "Harmless", "layer": 2, "position": [3, 3, 0], "components": [
            {"type": "BoxCollider", "_size": [1, 1, 1]}, {"type": "Rigidbody", "_mass": 1}]},
        {"name": "Deadly", "layer": 4, "position": [8, 20, 0], "components": [
            {"type": "BoxCollider", "_size": [1, 1, 1]}, {"type": "Rigidbody", "_mass": 1}]})";
    RunnerLevel h(true, blocks);
    int deaths = 0;
    h.Checker().OnDie.Add([&] { ++deaths; });
    // Both boxes fall onto the runner's path: the harmless one lands on it first, the deadly
    // one, from higher up, after it has moved on.
    h.Runner().Stop();
    // The run was stopped first, since a moving runner would have these positions overwritten by
    // the path.
    host::Transform& t = h.Runner().GetTransform();
    t.SetPosition({3, 0, 0});
    h.world.StepSeconds(1);
    EXPECT_EQ(deaths, 0);
    t.SetPosition({8, 0, 0});
    h.world.StepSeconds(1.5);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(h.Checker().Died());
}

}  // namespace
}  // namespace game::testing
