/*
 * Tests the level's hazards by moving bodies in and out of their trigger volumes and counting the
 * hit points lost and the camera shakes recorded. The shared scene keeps the player far away until
 * a test places it, so contact begins at a known moment. A placement is noticed only when the
 * world is stepped, so each move is followed by steps before a check. Layers decide who is
 * affected: a mask holds one bit per layer, so 256 selects layer 8, 512 layer 9 and 2048 layer 11.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/combat/Body.h"
#include "game/world/ExplosionTrigger.h"
#include "game/world/FireBarrel.h"
#include "game/world/Lazer.h"
#include "game/world/Spikes.h"
#include "host/camera/CameraShaker.h"
#include "host/content/ContentHarness.h"
#include "host/physics/Rigidbody.h"

namespace game::testing {
namespace {

// Stands first in the object list and so has no leading comma, unlike the object texts the tests
// add behind it.
constexpr const char* kCamera =
    R"({"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraShaker"}]})";

// A scene with a camera shaker and a player body (layer 8, 100 hit points) far from everything.
struct HazardScene : host::testing::ContentHarness {
    // `effect` becomes "templates/boom.json" and must be written before the load, because the
    // barrel refers to it. A content error throws, which ends the test at once instead of letting
    // it run on a broken scene.
    explicit HazardScene(const std::string& objects, const std::string& effect = "") {
        if (!effect.empty()) folder.Write("templates/boom.json", effect);
        folder.Write("scenes/hazards.json", std::string(R"({"objects": [)") + kCamera + R"(,
            {"name": "Player", "layer": 8, "position": [50, 0, 0], "components": [{"type": "Body", "_hpCount": 100},
                {"type": "BoxCollider", "_size": [0.6, 1.8, 0.6]}]})" +
                                                   objects + "]}");
        LoadNow("scenes/hazards.json");
        if (!Errors().empty()) throw std::runtime_error(Errors().front());
    }
    Body& Player() { return Find<Body>("Player"); }
    // Moves the object in one jump, without passing through the space between. The name must exist
    // in the scene.
    void Put(const std::string& name, host::Vector3 at) { world.Find(name)->GetTransform().SetPosition(at); }
    std::vector<host::CameraShake> Shakes() { return Find<host::CameraShaker>("Camera").History(); }
};

// Down 1 s, rising 0.5 s, up 1 s more, lowering 0.5 s; a hit every 0.4 s while up.
const std::string kSpikes = R"(, {"name": "Spikes", "layer": 13, "components": [
    {"type": "BoxCollider", "_size": [2, 2, 2], "_isTrigger": true},
    {"type": "Spikes", "_playerLayer": 256, "_spikes": "Mesh", "_appearOffsetY": 0.8, "_appearDelay": 1,
     "_appearDuration": 0.5, "_hideDelay": 1, "_hideDuration": 0.5, "_attackDelay": 0.4}],
    "children": [{"name": "Mesh", "position": [0, 0, 0]}]})";

// One cycle lasts 1 + 0.5 + 1 + 0.5 = 3 s, so the second rise starts at 4 s. The spikes hurt from
// the start of a rise until the lowering begins at 2.5 s: after the hit at 2.2 s the next would be
// due at 2.6 s, which is too late.
TEST(Spikes, HurtOnlyWhileUpAtTheFirstStepOfTheRiseAndEveryAttackDelay) {
    HazardScene s(kSpikes);
    // Times are taken relative to this moment, so frames already run while loading don't shift
    // them.
    const double start = s.world.GetTime().GameTime();
    s.Put("Player", {0, 0, 0});  // steps into lowered spikes
    std::vector<double> hits;
    int hp = s.Player().CurrentHitPoints();
    // Stops at 5.5 s, when the second lowering begins, so the loop covers two full periods of
    // being up.
    while (s.world.GetTime().GameTime() - start < 5.5) {
        s.world.Step();
        // Notices a hit by the change in hit points from one step to the next. Two hits in one
        // step would look like one here, but the final total of 92 = 100 - 8 rules that out.
        if (s.Player().CurrentHitPoints() != hp) {
            hits.push_back(s.world.GetTime().GameTime() - start);
            hp = s.Player().CurrentHitPoints();
        }
    }
    // Up from 1 to 2.5 and again from 4: hits near 1, 1.4, 1.8, 2.2, then 4, 4.4, 4.8, 5.2.
    ASSERT_EQ(hits.size(), 8u);
    EXPECT_NEAR(hits[0], 1.0, 0.05);
    EXPECT_NEAR(hits[4], 4.0, 0.05);
    // Index 4 is left out because the gap before it, from 2.2 to 4 s, spans the time the spikes
    // are down.
    for (std::size_t i : {1u, 2u, 3u, 5u, 6u, 7u}) EXPECT_NEAR(hits[i] - hits[i - 1], 0.4, 0.05) << i;
    EXPECT_EQ(s.Player().CurrentHitPoints(), 92);
    EXPECT_EQ(s.Player().lastAttackType, DangerType::Spikes);
}

TEST(Spikes, MeshRisesToItsOffsetAndLowersBackAndLeavingStopsTheHits) {
    HazardScene s(kSpikes);
    host::GameObject* mesh = s.world.Find("Mesh");
    // At 1.6 s the rise from 1 to 1.5 s is over and the mesh rests at its offset.
    s.world.StepSeconds(1.6);
    EXPECT_TRUE(s.Find<Spikes>("Spikes").Activated());
    EXPECT_NEAR(mesh->GetTransform().LocalPosition().y, 0.8f, 1e-4f);
    s.Put("Player", {0, 0, 0});
    // A tenth of a second is shorter than the 0.4 s between hits, so it holds exactly the one hit
    // on stepping in.
    s.world.StepSeconds(0.1);
    EXPECT_EQ(s.Player().CurrentHitPoints(), 99);
    s.Put("Player", {50, 0, 0});
    // Waits until about 2.5 s. The spikes stay up nearly all this time, long enough for more hits
    // had the player still been counted as inside.
    s.world.StepSeconds(0.8);
    EXPECT_EQ(s.Player().CurrentHitPoints(), 99) << "gone from the volume";
    // Ends at about 3.2 s, after the lowering finished at 3 s and before the next rise at 4 s.
    s.world.StepSeconds(0.7);
    EXPECT_FALSE(s.Find<Spikes>("Spikes").Activated());
    EXPECT_NEAR(mesh->GetTransform().LocalPosition().y, 0, 1e-4f);
}

// The player is hurt on entry, near 0 s. The other body is inside from 0.3 to 0.6 s, during the
// pause, and loses nothing. It comes back at about 1.2 s, more than a second after the first hit,
// and is hurt.
TEST(Pila, TwoBodiesWithinASecondOnlyTheFirstIsHurtThenItIsReady) {
    HazardScene s(R"(, {"name": "Saw", "layer": 13, "components": [
        {"type": "BoxCollider", "_size": [1, 1, 1], "_isTrigger": true}, {"type": "Pila", "_layer": 256}]},
        {"name": "Other", "layer": 8, "position": [60, 0, 0], "components": [{"type": "Body", "_hpCount": 100},
            {"type": "BoxCollider"}]})");
    s.Put("Player", {0, 0, 0});
    s.world.StepSeconds(0.3);
    s.Put("Other", {0, 0, 0});
    s.world.StepSeconds(0.3);
    EXPECT_EQ(s.Player().CurrentHitPoints(), 99);
    EXPECT_EQ(s.Player().lastAttackType, DangerType::Saw);
    EXPECT_EQ(s.Find<Body>("Other").CurrentHitPoints(), 100);
    // Takes the body out while the saw is still pausing, so that its return counts as a fresh
    // entry.
    s.Put("Other", {60, 0, 0});
    s.world.StepSeconds(0.6);
    s.Put("Other", {0, 0, 0});
    s.world.StepSeconds(0.1);
    EXPECT_EQ(s.Find<Body>("Other").CurrentHitPoints(), 99) << "ready again a second later";
}

// A barrel at the origin (blast radius 3) among: a zombie with two colliders in reach, one on
// another layer in reach, one out of reach.
const std::string kBarrel = R"(,
    {"name": "Barrel", "components": [{"type": "SphereCollider", "_radius": 0.5, "_isTrigger": true},
        {"type": "FireBarrel", "_bulletLayer": 2048, "_enemyLayer": 512, "_radius": 3, "_effect": "templates/boom.json"}]},
    {"name": "Near", "layer": 9, "position": [2, 0, 0], "components": [{"type": "Body", "_hpCount": 100},
        {"type": "BoxCollider"}, {"type": "SphereCollider", "_radius": 0.5}]},
    {"name": "Ally", "layer": 14, "position": [-2, 0, 0], "components": [{"type": "Body", "_hpCount": 100}, {"type": "BoxCollider"}]},
    {"name": "Far", "layer": 9, "position": [0, 0, 5], "components": [{"type": "Body", "_hpCount": 100}, {"type": "BoxCollider"}]},
    {"name": "Shot1", "layer": 11, "position": [0, 30, 0], "components": [{"type": "SphereCollider", "_radius": 0.1, "_isTrigger": true}]},
    {"name": "Shot2", "layer": 11, "position": [0, 30, 1], "components": [{"type": "SphereCollider", "_radius": 0.1, "_isTrigger": true}]})";

// The effect carries a tag of its own so that a test can count how many explosions were created.
struct BarrelScene : HazardScene {
    BarrelScene() : HazardScene(kBarrel, R"({"name": "Boom", "tag": "Boom"})") {}
    int Hp(const std::string& name) { return Find<Body>(name).CurrentHitPoints(); }
};

TEST(FireBarrel, TwoBulletsInOneStepBlowItUpOnceHurtingEachEnemyBodyInReachOnce) {
    BarrelScene s;
    // Both shots are placed before the world is stepped, so they reach the barrel in the same step
    // and the second must not set off another blast.
    s.Put("Shot1", {0, 0, 0});
    s.Put("Shot2", {0, 0.2f, 0});
    s.world.StepFrames(2);
    EXPECT_EQ(s.world.Find("Barrel"), nullptr);
    EXPECT_EQ(s.world.FindGameObjectsWithTag("Boom").size(), 1u);
    // One hurt takes 10 points. Hurting once per collider would leave 80.
    EXPECT_EQ(s.Hp("Near"), 90) << "two colliders, one body, one hurt";
    EXPECT_EQ(s.Hp("Ally"), 100) << "not on the enemy layer";
    EXPECT_EQ(s.Hp("Far"), 100) << "out of reach";
    ASSERT_EQ(s.Shakes().size(), 1u);
    EXPECT_FLOAT_EQ(s.Shakes()[0].magnitude, 3);
    EXPECT_FLOAT_EQ(s.Shakes()[0].fadeOutTime, 1);
}

TEST(FireBarrel, IgnoresWhatIsNotABullet) {
    BarrelScene s;
    // This body is on layer 9, which the barrel's bullet mask of 2048 doesn't include, although
    // its enemy mask does.
    s.Put("Far", {0, 0, 0});
    s.world.StepFrames(3);
    EXPECT_NE(s.world.Find("Barrel"), nullptr);
    EXPECT_TRUE(s.Shakes().empty());
}

// The zombie enters first and is ignored for its layer. It leaves while the player is still
// inside, and that exit must not clear the target, which goes only when the player leaves.
TEST(Lazer, TracksTheBodyOfItsLayerInsideAndForgetsItWhenItLeavesHurtingNoOne) {
    HazardScene s(R"(, {"name": "Beam", "layer": 13, "components": [
        {"type": "BoxCollider", "_size": [1, 1, 1], "_isTrigger": true}, {"type": "Lazer", "_layer": 256}]},
        {"name": "Zombie", "layer": 9, "position": [60, 0, 0], "components": [{"type": "Body", "_hpCount": 100},
            {"type": "BoxCollider"}]})");
    auto& beam = s.Find<Lazer>("Beam");
    s.Put("Zombie", {0, 0, 0});
    s.world.StepFrames(2);
    EXPECT_EQ(beam.Target(), nullptr) << "not on its layer";
    s.Put("Player", {0, 0, 0});
    s.world.StepSeconds(1);
    EXPECT_EQ(beam.Target(), &s.Player());
    EXPECT_EQ(s.Player().CurrentHitPoints(), 100);
    s.Put("Zombie", {60, 0, 0});
    s.world.StepFrames(2);
    EXPECT_EQ(beam.Target(), &s.Player()) << "another layer left";
    s.Put("Player", {50, 0, 0});
    s.world.StepFrames(2);
    EXPECT_EQ(beam.Target(), nullptr);
}

// The crate stands on the +x side of the blast, so a push away from it shows as positive x
// velocity.
TEST(ExplosionTrigger, TheFirstEntryPushesTheCratesOnceAndLaterOnesNothing) {
    HazardScene s(R"(,
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [100, 1, 100]}]},
        {"name": "Blast", "layer": 13, "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "_size": [2, 2, 2], "_isTrigger": true},
            {"type": "ExplosionTrigger", "_layerMask": 256, "_objectsToExpload": ["/Crate"], "_explosionOffset": [0, -1, 0],
             "_explosionPower": 10, "_explosionRadius": 8, "_explosionUpwardModifier": 1}]},
        {"name": "Crate", "position": [3, 0.5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})");
    // Lets the crate settle on the floor first, so that the speed measured later comes from the
    // blast and not from falling.
    s.world.StepSeconds(0.5);
    auto& crate = s.Find<host::Rigidbody>("Crate");
    EXPECT_LT(crate.Velocity().Magnitude(), 0.1f);
    s.Put("Player", {0, 1, 0});
    s.world.StepFrames(2);
    EXPECT_TRUE(s.Find<ExplosionTrigger>("Blast").Exploaded());
    EXPECT_GT(crate.Velocity().x, 1);
    EXPECT_GT(crate.Velocity().y, 0) << "lifted";
    s.Put("Player", {50, 0, 0});
    // Gives the crate time to come to rest before the second entry. Otherwise speed left from the
    // first push could be taken for a new one.
    s.world.StepSeconds(3);
    s.Put("Player", {0, 1, 0});
    s.world.StepFrames(2);
    ASSERT_EQ(s.Shakes().size(), 1u);
    EXPECT_FLOAT_EQ(s.Shakes()[0].magnitude, 4);
    EXPECT_LT(crate.Velocity().Magnitude(), 0.5f) << "settled, not pushed again";
}

}  // namespace
}  // namespace game::testing
