/*
 * Exercises Animator as a store of named parameters and per-layer states that keeps a history of
 * the writes made to it. The tests write through the setters, then read values back, count the
 * warnings in a memory log and inspect the history entries. Without declared parameters a write
 * under a new name is accepted; once parameters are declared or authored, unknown names and wrong
 * kinds are refused with a warning. Damped floats advance on each SetFloat call by the time step
 * passed in, so those tests never step the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/animation/Animator.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace host::testing {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // The sink is attached after the component exists, so the log holds only what is written from
    // then on.
    AnimatorTest() : animator(world.CreateGameObject("zombie").AddComponent<Animator>()) {
        world.GetLog().AddSink(log);
    }

    // The order of these members matters. animator refers to a component made in world, so world
    // must be built first; log is built before the constructor body runs, which is where it is
    // handed to the world.
    World world;
    Animator& animator;
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

TEST_F(AnimatorTest, ParametersReadBackByNameAndUnknownNamesReadAsZero) {
    animator.SetInteger("animation", 4);
    animator.SetFloat("velocityZ", -0.75f);
    animator.SetBool("grounded", true);
    animator.SetTrigger("hit");
    EXPECT_EQ(animator.GetInteger("animation"), 4);
    EXPECT_FLOAT_EQ(animator.GetFloat("velocityZ"), -0.75f);
    EXPECT_TRUE(animator.GetBool("grounded"));
    EXPECT_TRUE(animator.IsTriggerSet("hit"));
    animator.ResetTrigger("hit");
    EXPECT_FALSE(animator.IsTriggerSet("hit"));
    animator.SetInteger("animation", -2);
    EXPECT_EQ(animator.GetInteger("animation"), -2);

    EXPECT_EQ(animator.GetInteger("nope"), 0);
    EXPECT_EQ(animator.GetFloat("nope"), 0.0f);
    EXPECT_FALSE(animator.GetBool("nope"));
    // Neither the first write to a new name nor a read of an unknown one may warn while no
    // parameter is declared.
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(AnimatorTest, DampedFloatApproachesItsTargetSmoothlyWithoutOvershoot) {
    const float dampTime = 0.05f, step = 0.02f;
    float previous = 0;
    for (int i = 0; i < 25; ++i) {  // 0.5 s = 10 damping times
        // The arguments are target, damping time and elapsed time. Each call moves the value by
        // one step of 0.02 s.
        animator.SetFloat("velocityX", 1, dampTime, step);
        float v = animator.GetFloat("velocityX");
        EXPECT_GT(v, previous) << "step " << i;
        EXPECT_LE(v, 1.0f) << "step " << i;
        if (i == 0) {
            EXPECT_LT(v, 0.5f) << "one step moves only part of the way";
        }
        previous = v;
    }
    EXPECT_NEAR(previous, 1.0f, 1e-3f);

    // A critically damped spring is halfway after about 0.84 damping times.
    Animator& other = world.CreateGameObject("b").AddComponent<Animator>();
    float t = 0;
    // The loop can start without setting "x" first, because an unknown name reads as zero.
    while (other.GetFloat("x") < 0.5f) {
        // The very small step keeps t fine enough for the tolerance of 0.01 below.
        other.SetFloat("x", 1, 1.0f, 0.001f);
        t += 0.001f;
    }
    // For a spring of rate 2 / dampTime the distance left is (1 + y) * e^-y with y = 2t /
    // dampTime. That is 0.5 at y = 1.678, so t = 0.839 for a damping time of 1.
    EXPECT_NEAR(t, 0.839f, 0.01f);
}

TEST_F(AnimatorTest, PlainSetStopsTheDampingSpring) {
    for (int i = 0; i < 3; ++i) animator.SetFloat("velocityZ", 1, 0.05f, 0.02f);  // spring now moving fast
    animator.SetFloat("velocityZ", 0.5f);
    // The target equals the current value, so only speed left over from the three damped steps
    // could move it.
    animator.SetFloat("velocityZ", 0.5f, 0.05f, 0.02f);
    EXPECT_FLOAT_EQ(animator.GetFloat("velocityZ"), 0.5f) << "no speed may be left over from before";

    animator.SetFloat("velocityZ", 0.2f, 0, 0.02f);  // no damping time: set at once
    EXPECT_FLOAT_EQ(animator.GetFloat("velocityZ"), 0.2f);
}

TEST_F(AnimatorTest, DeclaredParametersRefuseUnknownNamesAndWrongKindsWithOneWarningEach) {
    animator.DeclareParameter("animation", AnimatorParameterKind::Int);
    animator.DeclareParameter("velocityZ", AnimatorParameterKind::Float, 0.25f);
    // The third argument of DeclareParameter is a start value that can be read before any write.
    EXPECT_FLOAT_EQ(animator.GetFloat("velocityZ"), 0.25f);

    // Four writes are refused here, two for an unknown name and two for the wrong kind, with and
    // without damping. Each problem warns once however often it is repeated, which makes two log
    // entries.
    animator.SetInteger("animatoin", 3);
    animator.SetInteger("animatoin", 3);
    animator.SetFloat("animation", 2.0f);
    animator.SetFloat("animation", 2.0f, 0.1f, 0.02f);
    animator.SetInteger("animation", 3);

    EXPECT_EQ(animator.GetInteger("animation"), 3);
    // A refused write must not create the parameter as a side effect.
    EXPECT_FALSE(animator.HasParameter("animatoin"));
    ASSERT_EQ(log->Entries().size(), 2u);
    EXPECT_NE(log->Entries()[0].text.find("'animatoin' does not exist"), std::string::npos) << log->Entries()[0].text;
    EXPECT_NE(log->Entries()[1].text.find("'animation' is a int, not a float"), std::string::npos) << log->Entries()[1].text;
    // Only the accepted SetInteger counts; declaring the parameter adds no entry under its name
    // either.
    EXPECT_EQ(animator.HistoryOf("animation").size(), 1u) << "refused writes leave no history";
}

TEST_F(AnimatorTest, PlayStateLayersSpeedAndSwitchAreKeptPerLayer) {
    // Before anything is set, layer 0 has full weight and a higher layer has none.
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(3), 0.0f);

    animator.Play("StandAR", 0, 0);
    animator.Play("ReloadAR", 1, 0.25f);
    // CrossFade takes its layer last, unlike Play, where it comes right after the state name.
    animator.CrossFade("Shoot", 0.1f, 1);
    animator.Play("Idle");  // default layer: 0
    animator.SetLayerWeight(3, 1.5f);
    animator.SetLayerWeight(2, 0.4f);
    animator.SetSpeed(0.3f);

    EXPECT_EQ(animator.CurrentState(0), "Idle");
    // The target of a cross fade counts as the current state at once, without a world step.
    EXPECT_EQ(animator.CurrentState(1), "Shoot");
    EXPECT_TRUE(animator.IsPlaying("Shoot", 1));
    // Layer 2 was given a weight but no state, so its state reads as empty text.
    EXPECT_EQ(animator.CurrentState(2), "");
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(3), 1.0f) << "weights are clamped";
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(2), 0.4f);
    // The highest layer used is 3, and layers are counted from 0.
    EXPECT_EQ(animator.LayerCount(), 4);
    EXPECT_FLOAT_EQ(animator.Speed(), 0.3f);
}

TEST_F(AnimatorTest, HistoryRecordsEveryWriteInOrderWithItsFrame) {
    world.StepFrames(2);
    animator.SetInteger("animation", 1);
    animator.Play("ReloadAR", 1, 0.5f);
    world.Step();
    animator.SetInteger("animation", 1);  // the same value again still counts as a write
    animator.SetEnabled(false);
    animator.SetLayerWeight(1, 0.5f);

    using K = AnimatorChange::Kind;
    std::vector<K> kinds;
    for (const auto& c : animator.History()) kinds.push_back(c.kind);
    // The first entry is the component coming on at creation.
    EXPECT_EQ(kinds, (std::vector<K>{K::Enabled, K::Int, K::Play, K::Int, K::Enabled, K::LayerWeight}));
    const auto& h = animator.History();
    // Index 0 is the entry from creation, so h[1] is the first write, made after two frames; h[3]
    // follows one more step.
    EXPECT_EQ(h[1].frame, 2);
    EXPECT_EQ(h[3].frame, 3);
    EXPECT_EQ(h[2].name, "ReloadAR");
    EXPECT_EQ(h[2].layer, 1);
    EXPECT_FLOAT_EQ(h[2].normalizedTime, 0.5f);
    // Switching the component off is recorded as an Enabled entry with value 0.
    EXPECT_FLOAT_EQ(h[4].value, 0.0f);
    // The filter goes by name: both writes of 1 are found, and the Play entry named "ReloadAR" is
    // not.
    EXPECT_EQ(animator.HistoryOf("animation").size(), 2u);

    // Lowering the capacity trims at once: of six entries the last two stay, Enabled and
    // LayerWeight. SetSpeed then pushes out Enabled.
    animator.SetHistoryCapacity(2);
    EXPECT_EQ(animator.History().size(), 2u);
    animator.SetSpeed(2);
    ASSERT_EQ(animator.History().size(), 2u);
    EXPECT_EQ(animator.History().front().kind, K::LayerWeight) << "the oldest entries go first";
}

TEST(AnimatorAuthoringTest, AuthoredParametersAndLayerWeightsTakeEffectWhenTheControllerWakes) {
    World world;
    auto log = std::make_shared<MemoryLogSink>();
    world.GetLog().AddSink(log);
    GameObject& o = world.CreateGameObject("boss");
    world.BeginBatch();  // as the loader does: fields first, hooks after
    Animator& a = o.AddComponent<Animator>();
    const TypeInfo& type = TypeOf<Animator>();
    // The field is reached through an untyped address, so the cast must name its exact type; the
    // compiler cannot check it. The write has to come before EndBatch to be seen when the
    // component wakes.
    auto* params = static_cast<std::vector<AnimatorParameter>*>(type.FindField("_parameters")->Address(&a));
    *params = {{"animation", AnimatorParameterKind::Int, 0}, {"velocityX", AnimatorParameterKind::Float, 0.5f}};
    *static_cast<std::vector<float>*>(type.FindField("_layerWeights")->Address(&a)) = {1, 0, 0.25f, 1};
    world.EndBatch();

    EXPECT_FLOAT_EQ(a.GetFloat("velocityX"), 0.5f);
    // The layer count follows from the four authored weights.
    EXPECT_EQ(a.LayerCount(), 4);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(2), 0.25f);
    a.SetInteger("anmation", 1);
    EXPECT_EQ(log->Entries().size(), 1u) << "an authored parameter list makes the controller strict";
}

}  // namespace
}  // namespace host::testing
