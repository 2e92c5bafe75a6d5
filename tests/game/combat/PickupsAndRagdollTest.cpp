/*
 * Runs two small scenes through the content loader to check what happens when a body meets a
 * health pickup and when it dies. In the first, the player is moved onto trigger boxes and the
 * physics step delivers the contact that heals the body and uses up the pickup. In the second,
 * damage that brings the body to zero releases the ragdoll child, and a later step removes the
 * dead body's object.
 */
#include <gtest/gtest.h>

#include "game/combat/Body.h"
#include "game/player/Rig.h"
#include "host/content/ContentHarness.h"
#include "host/physics/BoxCollider.h"

namespace game::testing {
namespace {

/// A hurt-able player with a health pickup on the health layer (9) and one on another layer.
struct Pickups : host::testing::ContentHarness {
    Body* body = nullptr;
    host::GameObject* player = nullptr;

    Pickups() {
        // The mask 512 is 1 << 9, so Medkit and Spare match it, while Decoy on layer 8 (256) does
        // not.
        folder.Write("scenes/pickups.json", R"({"objects": [
            {"name": "Player", "components": [{"type": "Body", "_hpCount": 20}, {"type": "BoxCollider"},
                                              {"type": "HealthRecovery", "_healthLayer": 512, "_body": "."}]},
            {"name": "Medkit", "layer": 9, "position": [10, 0, 0], "components": [{"type": "BoxCollider", "_isTrigger": true}]},
            {"name": "Spare", "layer": 9, "position": [20, 0, 0], "components": [{"type": "BoxCollider", "_isTrigger": true}]},
            {"name": "Decoy", "layer": 8, "position": [30, 0, 0], "components": [{"type": "BoxCollider", "_isTrigger": true}]}]})");
        LoadNow("scenes/pickups.json");
        player = world.Find("Player");
        body = player->GetComponent<Body>();
    }
    /// Puts the player on `x` and lets the physics see it.
    void WalkTo(float x) {
        player->GetTransform().SetPosition({x, 0, 0});
        // The move only sets the transform; the contact is noticed while frames run, so assertions
        // must come after these steps.
        world.StepFrames(2);
    }
};

TEST(HealthRecovery, AHurtPlayerUsesUpThePickupAndAFullOneLeavesItBe) {
    Pickups p;
    p.WalkTo(10);  // at full health
    EXPECT_TRUE(p.world.Find("Medkit"));
    // Leaves the medkit before the damage, so the later heal comes from a fresh entry.
    p.WalkTo(0);
    p.body->TakeDamage(15, 2, 2);
    p.WalkTo(30);  // not a health layer
    EXPECT_EQ(p.body->CurrentHitPoints(), 5);
    EXPECT_TRUE(p.world.Find("Decoy"));
    p.WalkTo(10);
    // The medkit gives 10 here, from 5 to 15; the spare then has only 5 to fill before the maximum
    // of 20, yet is still consumed.
    EXPECT_EQ(p.body->CurrentHitPoints(), 15);
    EXPECT_FALSE(p.world.Find("Medkit"));
    p.WalkTo(20);
    EXPECT_EQ(p.body->CurrentHitPoints(), 20);  // healed by what was missing
    EXPECT_FALSE(p.world.Find("Spare"));
}

TEST(Died, SwitchesTheRagdollOnWhenTheBodyDies) {
    host::testing::ContentHarness h;
    h.folder.Write("scenes/ragdoll.json", R"({"objects": [
        {"name": "Zombie", "components": [{"type": "Body", "_hpCount": 2}, {"type": "Died", "_body": ".", "_rig": "Ragdoll"}],
         "children": [{"name": "Ragdoll", "components": [{"type": "Rig", "_rootCollider": "."}, {"type": "BoxCollider"}]}]}]})");
    h.LoadNow("scenes/ragdoll.json");
    host::GameObject* ragdoll = h.world.Find("Ragdoll");
    // One of two hit points goes, so the body lives and the ragdoll's animated state, with its box
    // enabled, must remain.
    h.Find<Body>("Zombie").TakeDamage(1, 2, 2);
    EXPECT_TRUE(ragdoll->GetComponent<host::BoxCollider>()->Enabled());
    h.Find<Body>("Zombie").TakeDamage(1, 2, 2);
    EXPECT_FALSE(ragdoll->GetComponent<host::BoxCollider>()->Enabled());
    // Checked before any step: the rig has to leave its parent during the fatal hit, since
    // destroying the zombie would take its children too.
    EXPECT_EQ(ragdoll->GetTransform().Parent(), nullptr);
    h.world.Step();
    EXPECT_FALSE(h.world.Find("Zombie"));
    EXPECT_EQ(h.world.Find("Ragdoll"), ragdoll);  // detached, it outlives the body
}

}  // namespace
}  // namespace game::testing
