/*
 * Checks how Rig switches a character between animation and ragdoll. Enable detaches the character
 * from its parent, turns off the root capsule and animator and lets the limb bodies fall; Disable
 * turns both back on and makes the limbs kinematic again, without attaching the character to its
 * old parent in these checks. The character's own body is in the rig's list too, yet its kinematic
 * flag must stay as the test left it.
 */
#include <gtest/gtest.h>

#include "game/player/Rig.h"
#include "host/animation/Animator.h"
#include "host/content/ContentHarness.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/Rigidbody.h"

namespace game::testing {
namespace {

/// A character held by a parent: its own body and capsule, and two limbs under it. The rig
/// lists its own body among the limbs, as an authored list may.
struct Character : host::testing::ContentHarness {
    // These pointers refer to objects the world owns and are looked up once after loading; they
    // must not be used after their object is destroyed.
    host::GameObject* holder = nullptr;
    host::GameObject* character = nullptr;
    Rig* rig = nullptr;
    host::Rigidbody* own = nullptr;
    host::Rigidbody* hips = nullptr;
    host::Rigidbody* head = nullptr;

    Character() {
        folder.Write("scenes/rig.json", R"({"objects": [
            {"name": "Holder", "position": [0, 10, 0], "children": [
                {"name": "Character", "position": [2, 0, 0], "components": [
                    {"type": "Rig", "_rigidbodies": ["Hips", "Hips/Head", "."], "_animator": ".", "_rootCollider": "."},
                    {"type": "Animator"}, {"type": "CapsuleCollider"}, {"type": "Rigidbody"}],
                 "children": [
                    {"name": "Hips", "position": [0, 1, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}],
                     "children": [{"name": "Head", "position": [0, 0.8, 0],
                                   "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]}]}]}]})");
        LoadNow("scenes/rig.json");
        holder = world.Find("Holder");
        character = world.Find("Character");
        rig = character->GetComponent<Rig>();
        own = character->GetComponent<host::Rigidbody>();
        hips = world.Find("Hips")->GetComponent<host::Rigidbody>();
        head = world.Find("Head")->GetComponent<host::Rigidbody>();
    }
};

TEST(Rig, StartsAnimatedWithTheLimbsKinematicAndItsOwnBodyLeftAlone) {
    Character c;
    // No step has run yet, so the rig has to set this state while the scene loads.
    EXPECT_TRUE(c.hips->IsKinematic());
    EXPECT_TRUE(c.head->IsKinematic());
    // The own body is listed as "." among the limbs, so a loop that treated all entries alike
    // would make it kinematic.
    EXPECT_FALSE(c.own->IsKinematic());
    EXPECT_TRUE(c.character->GetComponent<host::Animator>()->Enabled());
    EXPECT_TRUE(c.character->GetComponent<host::CapsuleCollider>()->Enabled());
}

TEST(Rig, EnableDetachesTheCharacterAndLetsTheRagdollFall) {
    Character c;
    // Holds the root still, since gravity would otherwise move it and break the exact position
    // comparisons below.
    c.own->SetKinematic(true);
    c.world.Step();
    // World position, the holder's (0, 10, 0) plus the local (2, 0, 0). Detaching must keep it
    // rather than reuse the local offset.
    const host::Vector3 placed = c.character->GetTransform().Position();

    c.rig->Enable();
    EXPECT_EQ(c.character->GetTransform().Parent(), nullptr);
    EXPECT_EQ(c.character->GetTransform().Position(), placed);
    EXPECT_FALSE(c.character->GetComponent<host::CapsuleCollider>()->Enabled());
    EXPECT_FALSE(c.character->GetComponent<host::Animator>()->Enabled());
    EXPECT_FALSE(c.hips->IsKinematic());
    EXPECT_FALSE(c.head->IsKinematic());
    // Still kinematic as set above: Enable frees the limbs only.
    EXPECT_TRUE(c.own->IsKinematic());
    EXPECT_EQ(c.holder->GetTransform().ChildCount(), 0);

    const float hipsHeight = c.hips->GetTransform().Position().y;
    c.world.StepSeconds(0.5);
    EXPECT_LT(c.hips->GetTransform().Position().y, hipsHeight - 0.5f);
    EXPECT_EQ(c.character->GetTransform().Position(), placed);
}

TEST(Rig, DisableBringsTheAnimationBack) {
    Character c;
    c.rig->Enable();
    c.world.StepSeconds(0.2);
    c.rig->Disable();
    EXPECT_TRUE(c.character->GetComponent<host::CapsuleCollider>()->Enabled());
    EXPECT_TRUE(c.character->GetComponent<host::Animator>()->Enabled());
    EXPECT_TRUE(c.hips->IsKinematic());
    EXPECT_TRUE(c.head->IsKinematic());
    // Measured relative to the root, because the root's own body is not kinematic during the fall
    // and may have moved as well.
    const host::Vector3 stopped = c.hips->GetTransform().Position() - c.character->GetTransform().Position();
    // With the root held, a change in the offset can come only from the hips, which must now stay
    // where they stopped.
    c.own->SetKinematic(true);
    c.world.StepSeconds(0.3);
    EXPECT_EQ(c.hips->GetTransform().Position() - c.character->GetTransform().Position(), stopped);
}

TEST(Rig, EnableSkipsLimbsThatAreGone) {
    Character c;
    // Head is a child of Hips, so this takes away the whole limb branch. The step lets the
    // destruction finish before Enable walks its list.
    c.world.Destroy(c.hips->GetGameObject());
    c.world.Step();
    c.rig->Enable();
    EXPECT_EQ(c.character->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(c.character->GetComponent<host::CapsuleCollider>()->Enabled());
}

}  // namespace
}  // namespace game::testing
