/*
 * Checks what the player's animation component writes to its animators: the walk blend, the
 * integer parameters behind each call, the timed routines, the layer fades and the weapon states.
 * The tests drive a PlayerScene through its stick or through direct calls, step the world where
 * time matters, and read back the animator's values. The animator's write history tells a value
 * that was written again from one that was left alone, which the current value can't show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/player/PlayerScene.h"
#include "host/core/Routine.h"
#include "host/core/World.h"

namespace game::testing {
namespace {

using Anim = CharacterAnimation::Animation;

// One frame at 60 frames per second, the margin for routines that can end only on a frame.
constexpr float kFrame = 1.0f / 60;

// The walk direction as the animator sees it: x is to the character's right, z is ahead of it.
struct Blend {
    float x;
    float z;
};

Blend BlendOf(const host::Animator& animator) {
    return {animator.GetFloat("velocityX"), animator.GetFloat("velocityZ")};
}

// A held stick and the blend it should settle on.
struct WalkCase {
    host::Vector2 stick;
    Blend expected;
};

TEST(CharacterAnimationWalkBlend, FollowsTheMotionInTheCharactersFrameAtUnitLength) {
    const WalkCase cases[] = {
        {{1, 0}, {1, 0}},        // sideways while facing a target ahead
        {{0, -1}, {0, -1}},      // backing away from it
        {{0.3f, 0}, {1, 0}},     // a slow walk blends fully too
        {{-0.6f, 0.8f}, {-0.6f, 0.8f}},
        {{0, 0}, {0, 0}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
        // The enemy stands 1000 units out on +z, so the way to it barely turns while the player
        // walks for half a second. The character's frame then matches the world's axes, and the
        // stick can be compared with the blend directly.
        PlayerScene s(true, R"(, {"name": "Enemy", "position": [0, 1, 1000]})");
        s.rotation->LookAtTarget(s.world.Find("Enemy"));
        s.stick->SetInput(c.stick);
        // Gives the blend time to settle, as it is compared within 0.02.
        s.world.StepFrames(30);
        const Blend blend = BlendOf(*s.body);
        EXPECT_NEAR(blend.x, c.expected.x, 0.02f);
        EXPECT_NEAR(blend.z, c.expected.z, 0.02f);
    }
}

TEST(CharacterAnimationWalkBlend, StaysFrozenAtZeroWhileMovementIsDisabled) {
    PlayerScene s;
    s.stick->SetInput({0, 1});
    s.world.StepFrames(30);
    ASSERT_NEAR(BlendOf(*s.body).z, 1, 0.02f);

    s.movement->Disable();
    EXPECT_FALSE(s.animation->MoveAnimation());
    // Drops the writes made while walking, so the counts below cover just the time after Disable.
    s.body->ClearHistory();
    s.world.Step();
    EXPECT_EQ(s.body->GetFloat("velocityZ"), 0);
    EXPECT_EQ(s.body->GetFloat("velocityX"), 0);
    ASSERT_EQ(s.body->HistoryOf("velocityZ").size(), 1u) << "one plain write of zero at the end of the frame";

    for (int frame = 0; frame < 30; ++frame) {
        // Real motion without the stick: 30 frames of 0.1 add up to 3 units on x, which the
        // position check confirms. A blend that still followed the motion would write again here
        // and raise the history counts above one.
        s.mover->Move({0.1f, 0, 0.1f});  // pushed about by something else
        s.world.Step();
    }
    EXPECT_GT(s.Position().x, 2.9f);
    EXPECT_EQ(s.body->HistoryOf("velocityZ").size(), 1u);
    EXPECT_EQ(s.body->HistoryOf("velocityX").size(), 1u);
    EXPECT_EQ(s.body->GetFloat("velocityZ"), 0);

    // The stick is still held forward from the start of the test, so enabling alone must bring the
    // walk back.
    s.movement->Enable();
    s.world.StepFrames(30);
    EXPECT_NEAR(BlendOf(*s.body).z, 1, 0.02f);
}

TEST(CharacterAnimationWalkBlend, FromTheStickOfTheLevelStarterWhenAskedTo) {
    for (bool withStarter : {true, false}) {
        SCOPED_TRACE(withStarter ? "with a level starter" : "without one");
        // Stands still facing +x, so the stick pushed right is a forward walk.
        PlayerScene s(withStarter, R"(, {"name": "Ally", "position": [5, 1, 5], "rotation": [0, 90, 0], "components": [
            {"type": "CharacterAnimation", "global": false, "_useJoystick": true, "_animator": "."},
            )" + PlayerScene::BodyController() + "]}");
        host::Animator& ally = s.Find<host::Animator>("Ally");
        s.stick->SetInput({1, 0});
        s.world.StepFrames(30);
        if (withStarter) {
            EXPECT_NEAR(BlendOf(ally).z, 1, 0.02f);
            EXPECT_NEAR(BlendOf(ally).x, 0, 0.02f);
        } else {
            // The history must be empty, which is stricter than a zero value: without a starter
            // the ally writes nothing at all.
            EXPECT_TRUE(ally.HistoryOf("velocityZ").empty()) << "no stick, no blend";
        }
        EXPECT_GT(BlendOf(*s.body).z, 0.9f) << "the walking player blends from its motion either way";
    }
}

// One call, the animator integer it should write, and the value expected there.
struct CallCase {
    const char* name;
    std::function<void(CharacterAnimation&)> call;
    const char* parameter;
    int value;
};

TEST(CharacterAnimationProtocol, EachCallWritesItsParameter) {
    const CallCase cases[] = {
        {"RunCutS", [](CharacterAnimation& a) { a.RunCutS(); }, "animation", 0},
        {"Floating", [](CharacterAnimation& a) { a.Floating(); }, "animation", 2},
        {"Slide", [](CharacterAnimation& a) { a.Slide(); }, "animation", 4},
        {"Rolling", [](CharacterAnimation& a) { a.Rolling(); }, "downBody", 6},
        {"IdleCutS", [](CharacterAnimation& a) { a.IdleCutS(); }, "animation", 7},
        {"Throw", [](CharacterAnimation& a) { a.Throw(); }, "animation", 8},
        {"Win", [](CharacterAnimation& a) { a.Win(); }, "animation", 15},
        {"RollingShoot", [](CharacterAnimation& a) { a.RollingShoot(); }, "upperBody", 6},
        {"NormalizeAnimation", [](CharacterAnimation& a) { a.NormalizeAnimation(); }, "animation", 0},
        {"NormalizeAnimationUp", [](CharacterAnimation& a) { a.NormalizeAnimationUp(); }, "upperBody", 0},
        {"NormalizeAnimationDown", [](CharacterAnimation& a) { a.NormalizeAnimationDown(); }, "downBody", 0},
        {"Run", [](CharacterAnimation& a) { a.Run({1, 0, 0}); }, "state", 1},
        {"Idle with priority", [](CharacterAnimation& a) { a.Idle(true); }, "state", 0},
        {"Idle", [](CharacterAnimation& a) { a.Idle(false); }, "state", 0},
        {"AnimateUp", [](CharacterAnimation& a) { a.AnimateUp(CharacterAnimation::State::Attack); }, "state_up", 2},
    };
    PlayerScene s;
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Several calls write 0, which could already be there from an earlier case. Starting from
        // -1 makes a call that writes nothing fail.
        s.body->SetInteger(c.parameter, -1);
        c.call(*s.animation);
        EXPECT_EQ(s.body->GetInteger(c.parameter), c.value);
    }
}

// Awaits `move` and reports how much game time it took. The routine owns `move`, but `world` and
// `elapsed` are plain pointers that must outlive it. `elapsed` is written only after the await, so
// the caller's -1 remains if the move never ends.
host::Routine AwaitMove(host::Routine move, host::World* world, double* elapsed) {
    const double start = world->GetTime().GameTime();
    co_await move;
    *elapsed = world->GetTime().GameTime() - start;
}

// `start` only creates the routine; `value` is what it should write to "animation", and `seconds`
// how long it should run.
struct MoveCase {
    const char* name;
    std::function<host::Routine(CharacterAnimation&)> start;
    int value;
    float seconds;
};

TEST(CharacterAnimationProtocol, MoveRoutinesSetTheirAnimationAndReturnAfterTheirTime) {
    const MoveCase cases[] = {
        {"JumpUpIE", [](CharacterAnimation& a) { return a.JumpUpIE(0.35f); }, 1, 0.35f},
        {"JumpDownIE", [](CharacterAnimation& a) { return a.JumpDownIE(); }, 3, 0.25f},
        {"Slash", [](CharacterAnimation& a) { return a.Slash(0.7f); }, 5, 0.7f},
        {"HandJump", [](CharacterAnimation& a) { return a.HandJump(); }, 9, 0.35f},
        {"HandIdle", [](CharacterAnimation& a) { return a.HandIdle(); }, 10, 0.6f},
        {"HandDrop", [](CharacterAnimation& a) { return a.HandDrop(); }, 11, 0.4f},
        {"TakeSword", [](CharacterAnimation& a) { return a.TakeSword(0.5f); }, 12, 0.5f},
    };
    PlayerScene s;
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        double elapsed = -1;
        host::Routine move = c.start(*s.animation);
        EXPECT_NE(s.body->GetInteger("animation"), c.value) << "nothing happens before the routine runs";
        // Starting the caller runs it, and the move inside it, up to the first wait, so the value
        // is expected before the world has stepped.
        host::RoutineHandle caller = s.movement->StartRoutine(AwaitMove(std::move(move), &s.world, &elapsed));
        EXPECT_EQ(s.body->GetInteger("animation"), c.value);
        // The extra 0.1 s is six frames, enough for a move that resumes a frame late to finish.
        s.world.StepSeconds(c.seconds + 0.1);
        EXPECT_FALSE(caller.IsRunning());
        // A wait ends on a frame, so the time may be off by up to one; the 1.01 leaves room for
        // rounding.
        EXPECT_NEAR(elapsed, c.seconds, kFrame * 1.01);
        // Clears the value, so the next case's check that nothing has happened yet doesn't depend
        // on this one.
        s.body->SetInteger("animation", -1);
    }
}

// The two resets run on separate clocks. The upper body is back by 0.15 s, while the whole body
// still rolls at 1.1 s and is back by 1.3 s. The lower body keeps its value to the end, 3.3 s in,
// since time alone never resets it here.
TEST(CharacterAnimationProtocol, RollingResetsOnlyTheWholeBodyAndRollingShootTheUpperBody) {
    PlayerScene s;
    s.animation->Rolling();
    s.animation->RollingShoot();
    EXPECT_EQ(s.body->GetInteger("animation"), static_cast<int>(Anim::Rolling));
    EXPECT_EQ(s.body->GetInteger("upperBody"), static_cast<int>(Anim::Rolling));
    s.world.StepSeconds(0.15);
    EXPECT_EQ(s.body->GetInteger("upperBody"), static_cast<int>(Anim::Run));
    EXPECT_EQ(s.body->GetInteger("animation"), static_cast<int>(Anim::Rolling));
    s.world.StepSeconds(0.95);  // t = 1.1
    EXPECT_EQ(s.body->GetInteger("animation"), static_cast<int>(Anim::Rolling));
    s.world.StepSeconds(0.2);
    EXPECT_EQ(s.body->GetInteger("animation"), static_cast<int>(Anim::Run));
    EXPECT_EQ(s.body->GetInteger("downBody"), static_cast<int>(Anim::Rolling)) << "waits for NormalizeAnimationDown";
    s.world.StepSeconds(2.0);
    EXPECT_EQ(s.body->GetInteger("downBody"), static_cast<int>(Anim::Rolling));
}

// A layer change and the weights it should reach, indexed by animator layer.
struct LayerCase {
    const char* name;
    void (CharacterAnimation::*change)();
    float weights[4];
};

TEST(CharacterAnimationProtocol, LayerSetsFadeOverHalfASecondFromTheCurrentWeights) {
    const LayerCase cases[] = {
        {"battle", &CharacterAnimation::ChangeToBattleLayer, {0, 1, 1, 0}},
        {"cut scene", &CharacterAnimation::ChangeToCutSceneLayer, {0, 0, 0, 1}},
        {"base", &CharacterAnimation::ChangeToBaseLayer, {1, 0, 0, 0}},
    };
    // One scene serves all the cases, so each fade starts from the weights the last one left: the
    // cut scene fades from {0, 1, 1, 0} and the base from {0, 0, 0, 1}.
    PlayerScene s;
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        float before[4];
        for (int layer = 0; layer < 4; ++layer) before[layer] = s.body->GetLayerWeight(layer);
        (s.animation->*c.change)();
        s.world.StepSeconds(0.25);
        for (int layer = 0; layer < 4; ++layer) {
            const float w = s.body->GetLayerWeight(layer);
            // A layer already at its goal must not dip on the way. From battle to cut scene, layer
            // 0 stays at exactly 0 while layers 1 and 2 fall and layer 3 rises.
            if (before[layer] == c.weights[layer]) {
                EXPECT_EQ(w, before[layer]) << "layer " << layer;
            } else {
                EXPECT_GT(w, std::min(before[layer], c.weights[layer]) + 0.05f) << "layer " << layer << " mid-fade";
                EXPECT_LT(w, std::max(before[layer], c.weights[layer]) - 0.05f) << "layer " << layer << " mid-fade";
            }
        }
        // Now 0.55 s in, past the half second, so the weights must equal their goals exactly.
        s.world.StepSeconds(0.3);
        for (int layer = 0; layer < 4; ++layer) EXPECT_EQ(s.body->GetLayerWeight(layer), c.weights[layer]) << layer;
    }
}

// The last argument marks a state that may replay. A one-off state is skipped if it was also the
// last one-off played, and replaying states in between don't count. Stand, Stand, Recoil, Recoil,
// Stand therefore plays Stand once and Recoil twice; after the one-off Reload, Stand plays again.
TEST(CharacterAnimationProtocol, ARepeatedOneOffWeaponStatePlaysOnceWhateverLoopsBetween) {
    PlayerScene s;
    CharacterAnimation& a = *s.animation;
    a.PlayWeapon("Stand", 0, 0, false);
    a.PlayWeapon("Stand", 0, 0, false);
    a.PlayWeapon("Recoil", 1, 0, true);
    a.PlayWeapon("Recoil", 1, 0, true);
    a.PlayWeapon("Stand", 0, 0, false);
    EXPECT_EQ(s.weapon->HistoryOf("Stand").size(), 1u);
    EXPECT_EQ(s.weapon->HistoryOf("Recoil").size(), 2u);
    EXPECT_EQ(s.weapon->CurrentState(1), "Recoil");

    a.PlayWeapon("Reload", 1, 0.5f, false);
    a.PlayWeapon("Stand", 0, 0, false);
    EXPECT_EQ(s.weapon->HistoryOf("Stand").size(), 2u) << "another one-off state came between";
    // The third argument is the point in the state to start from, as a fraction of its length.
    // Stand went to layer 0, so Reload's 0.5 on layer 1 is untouched.
    EXPECT_EQ(s.weapon->Layer(1).normalizedTime, 0.5f);
    EXPECT_EQ(a.LastAnimation(), "Stand");
}

}  // namespace
}  // namespace game::testing
