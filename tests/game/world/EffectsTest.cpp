/*
 * Tests effects that play out over time and then leave the world: debris from a destroyed object,
 * a critical hit's pop and a timed removal. Each test loads a tiny scene, steps the world past
 * chosen moments and looks objects up by name again, since a missing name is the proof of removal.
 * The debris tests share one crate scene and differ in how the crate or its component goes away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/world/Destructor.h"
#include "host/content/ContentHarness.h"
#include "host/physics/Rigidbody.h"

namespace game::testing {
namespace {

// A crate that breaks into two pieces (rigid bodies beside its centre) with a dust effect.
struct Breakable : host::testing::ContentHarness {
    // "Label" is a child without a rigid body, so the broken template also covers a part that
    // can't be thrown. The empty scene is there for the unload test to switch to.
    Breakable() {
        folder.Write("templates/broken.json", R"({"name": "Broken", "children": [
            {"name": "PieceL", "position": [-0.5, 0, 0], "components": [{"type": "Rigidbody", "_useGravity": false}, {"type": "BoxCollider", "_size": [0.4, 0.4, 0.4]}]},
            {"name": "PieceR", "position": [0.5, 0, 0], "components": [{"type": "Rigidbody", "_useGravity": false}, {"type": "BoxCollider", "_size": [0.4, 0.4, 0.4]}]},
            {"name": "Label", "position": [0, 0.5, 0]}]})");
        folder.Write("templates/dust.json", R"({"name": "Dust"})");
        folder.Write("scenes/crates.json", R"({"objects": [
            {"name": "Crate", "position": [3, 0, 0], "components": [{"type": "BoxCollider"},
                {"type": "Destructor", "_destructedTemplate": "templates/broken.json", "_destructedEffect": "templates/dust.json"}]}]})");
        folder.Write("scenes/empty.json", R"({"objects": [{"name": "Nothing"}]})");
        LoadNow("scenes/crates.json");
    }
    host::Rigidbody& Piece(const std::string& name) { return Find<host::Rigidbody>(name); }
};

TEST(Destructor, DestroyedInPlayItLeavesItsEffectAboveAndThrowsItsPiecesApart) {
    Breakable b;
    // Destruction takes effect at the end of a step, so the debris is looked for after stepping
    // and not right after this call.
    b.world.Destroy(*b.world.Find("Crate"));
    b.world.Step();
    b.world.Step();
    ASSERT_NE(b.world.Find("Broken"), nullptr);
    ASSERT_NE(b.world.Find("Dust"), nullptr);
    EXPECT_EQ(b.world.Find("Broken")->GetTransform().Position(), host::Vector3(3, 0, 0));
    EXPECT_EQ(b.world.Find("Dust")->GetTransform().Position(), host::Vector3(3, 1, 0));
    // The pieces start 0.5 to either side of the centre, so being thrown apart shows as opposite
    // signs of x.
    const host::Vector3 left = b.Piece("PieceL").Velocity(), right = b.Piece("PieceR").Velocity();
    EXPECT_LT(left.x, -1);
    EXPECT_GT(right.x, 1);
    EXPECT_GT(left.y, 1) << "lifted";
}

TEST(Destructor, LeavesNothingWhenTheSceneUnloadsOrTheGameQuits) {
    {
        // The inner block ends this world before the second one is built for the quit case.
        Breakable b;
        b.Scenes().LoadScene("scenes/empty.json");
        b.world.StepFrames(2);
        EXPECT_EQ(b.world.Find("Crate"), nullptr);
        EXPECT_EQ(b.world.Find("Broken"), nullptr);
        EXPECT_EQ(b.world.Find("Dust"), nullptr);
    }
    Breakable b;
    // Quitting has to come before the destroy. In the other order this would be an ordinary
    // destruction in play, which leaves debris.
    b.world.Quit();
    b.world.Destroy(*b.world.Find("Crate"));
    b.world.Step();
    EXPECT_EQ(b.world.Find("Broken"), nullptr);
}

TEST(Destructor, RemovingOnlyTheComponentLeavesTheObjectWholeAndNoDebris) {
    Breakable b;
    // Passing the component's address removes just the component, whereas the other tests pass the
    // object itself.
    b.world.Destroy(&b.Find<Destructor>("Crate"));
    b.world.StepFrames(2);
    EXPECT_NE(b.world.Find("Crate"), nullptr);
    EXPECT_EQ(b.world.Find("Broken"), nullptr);
    EXPECT_EQ(b.world.Find("Dust"), nullptr);
    EXPECT_EQ(b.world.Find("Crate")->GetComponent<Destructor>(), nullptr);
}

TEST(CritEffect, SwellsToItsSizeShrinksAwayWithATiltAndGoesAfterItsDuration) {
    host::testing::ContentHarness h;
    h.folder.Write("scenes/pop.json", R"({"objects": [{"name": "Pop", "components": [
        {"type": "CritEffect", "_size": 2, "_duration": 1}]}]})");
    h.LoadNow("scenes/pop.json");
    host::Transform& pop = h.world.Find("Pop")->GetTransform();
    // With a duration of 1 s the three waits end at 0.47, 0.77 and 1.07 s: in the pause at full
    // size, in the middle of the shrink, and after the end.
    h.world.StepSeconds(0.47);  // the swell ends at 0.45, the shrink starts at 0.55
    EXPECT_EQ(pop.LocalScale(), host::Vector3(2, 2, 2));
    h.world.StepSeconds(0.3);
    EXPECT_LT(pop.LocalScale().x, 2);
    EXPECT_GT(pop.LocalScale().x, 0);
    float tilt = pop.LocalEulerAngles().z;
    // Angles can be reported from 0 to 360, so a tilt of -20 degrees may read as 340. This folds
    // it back to -20 before the size is compared.
    if (tilt > 180) tilt -= 360;
    EXPECT_LE(std::abs(tilt), 30);
    EXPECT_NEAR(pop.LocalEulerAngles().x, 0, 1e-3f);
    h.world.StepSeconds(0.3);
    // Looks the object up afresh, because the reference `pop` is no longer valid once the object
    // is gone.
    EXPECT_EQ(h.world.Find("Pop"), nullptr);
}

TEST(AutoDestroy, RemovesItsObjectAfterItsTime) {
    host::testing::ContentHarness h;
    h.folder.Write("scenes/s.json", R"({"objects": [{"name": "Spark", "components": [{"type": "AutoDestroy", "_time": 0.5}]}]})");
    h.LoadNow("scenes/s.json");
    // The checks at 0.45 s and 0.55 s bracket the removal time of 0.5 s.
    h.world.StepSeconds(0.45);
    EXPECT_NE(h.world.Find("Spark"), nullptr);
    h.world.StepSeconds(0.1);
    EXPECT_EQ(h.world.Find("Spark"), nullptr);
}

}  // namespace
}  // namespace game::testing
