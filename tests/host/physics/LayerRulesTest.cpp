/*
 * Checks that pairs of layers set to ignore each other never touch, and that other pairs still do.
 * A table of small scenes runs twice, without rules and with them. Each row builds its objects,
 * lets the world step and boils the outcome down to one number, which is compared with the number
 * expected for that run. The rules are set before the scene is built, so no contact can start
 * without them. A last test changes layers and rules while a contact stands.
 */
#include <functional>

#include "PhysicsFixture.h"

namespace host::testing {
namespace {

// The values are layer numbers, not masks; a mask is made from one by shifting, as in 1u <<
// kEnemy.
enum Layer { kPlayer = 8, kEnemy = 9, kPickup = 10, kBullet = 11, kEnemyBullet = 12, kTrigger = 13 };

// Each pair is given once but holds both ways: a player walking into something on the bullet layer
// is let through although the bullet is named first. Pairs not listed go on touching, such as
// bullet and enemy.
LayerRules GameRules() {
    LayerRules rules;
    // Only the first entry spells out std::pair; the list takes its element type from it and the
    // other entries convert to that.
    for (auto [layer, name] : {std::pair{kPlayer, "Player"}, {kEnemy, "Enemy"}, {kPickup, "Pickup"}, {kBullet, "Bullet"},
                               {kEnemyBullet, "EnemyBullet"}, {kTrigger, "Trigger"}})
        rules.SetName(layer, name);
    rules.SetIgnore(kBullet, kBullet);
    rules.SetIgnore(kBullet, kPlayer);
    rules.SetIgnore(kBullet, kPickup);
    rules.SetIgnore(kBullet, kTrigger);
    rules.SetIgnore(kEnemyBullet, kEnemy);
    return rules;
}

// The scenes in the table are lambdas outside the class, so the fixture's protected helpers are
// made public here for them to call.
class LayerTest : public PhysicsTest {
public:
    // Matches whole entries, written as "hearer event:other". The next method matches any part,
    // for use when the names vary.
    int Count(const std::string& entry) const { return int(std::count(journal.begin(), journal.end(), entry)); }
    int CountContaining(const std::string& part) const {
        return int(std::count_if(journal.begin(), journal.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; }));
    }
    /// A kinematic trigger sphere that flies along +x a quarter unit per step.
    SphereCollider& Shot(const std::string& name, Vector3 at, int layer) {
        SphereCollider& s = Sphere(name, at, 0.1f, layer, true);
        s.GetGameObject().AddComponent<Rigidbody>().SetKinematic(true);
        s.GetGameObject().AddComponent<StepMover>();
        Listen(s);
        return s;
    }
    using PhysicsTest::Box;
    using PhysicsTest::Capsule;
    using PhysicsTest::Listen;
    using PhysicsTest::Object;
    using PhysicsTest::Sphere;
    using PhysicsTest::world;
};

// One row of the table: how to set up the scene, how many frames to run, how to sum up the result,
// and the sum expected without and with the rules. A row with 0 frames leaves any moving and
// stepping to its measure function.
struct ContactCase {
    const char* name;
    std::function<void(LayerTest&)> build;
    std::function<int(LayerTest&)> measure;
    int frames;
    int withoutRules;
    int withRules;
};

const ContactCase kContacts[] = {
    {"PelletsOfOneBurst",
     [](LayerTest& t) {
         // All three start at the same spot. That makes 3 pairs, each told to both sides, so 6
         // enters without rules.
         for (const char* n : {"pellet1", "pellet2", "pellet3"}) t.Shot(n, {0, 1, 0}, kBullet);
     },
     [](LayerTest& t) { return t.CountContaining("enter:pellet"); }, 10, 6, 0},
    {"BulletThroughAPickupTrigger",
     [](LayerTest& t) {
         // Thirty frames carry the bullet 7.5 units, well past the pickup at x = 3.
         t.Listen(t.Sphere("pickup", {3, 1, 0}, 0.5f, kPickup, true));
         t.Shot("bullet", {0, 1, 0}, kBullet);
     },
     [](LayerTest& t) { return t.Count("pickup enter:bullet") + t.Count("bullet enter:pickup"); }, 30, 2, 0},
    {"BulletIntoAnEnemyTrigger",
     [](LayerTest& t) {
         // Listen returns the journal, so the capsule is fetched again through its object to make
         // it a trigger.
         t.Listen(t.Capsule("zombie", {3, 1, 0}, 0.4f, 2, kEnemy)).GetComponent<CapsuleCollider>()->SetTrigger(true);
         t.Shot("bullet", {0, 1, 0}, kBullet);
     },
     [](LayerTest& t) { return t.Count("zombie enter:bullet") + t.Count("bullet enter:zombie"); }, 30, 2, 2},
    {"BombSpawnedInsideItsThrower",
     [](LayerTest& t) {
         CapsuleCollider& boss = t.Capsule("boss", {0, 1, 0}, 0.8f, 3, kEnemy);
         // The boss is kinematic and so cannot be pushed; any push shows up in the bomb's
         // position.
         boss.GetGameObject().AddComponent<Rigidbody>().SetKinematic(true);
         t.Listen(boss);
         SphereCollider& bomb = t.Sphere("bomb", {0.3f, 1.5f, 0}, 0.3f, kEnemyBullet);
         // Without gravity the bomb moves only if the contact pushes it.
         bomb.GetGameObject().AddComponent<Rigidbody>().SetUseGravity(false);
         t.Listen(bomb);
     },
     [](LayerTest& t) {
         // Pushed out of the boss or left where it was thrown from.
         const bool pushed = std::abs(t.world.Find("bomb")->GetTransform().Position().x - 0.3f) > 0.05f;
         // One collision told to each side gives 2, and being pushed adds 10, hence 12 without
         // rules. With rules all three parts must be 0.
         return t.Count("bomb collision:boss") + t.Count("boss collision:bomb") + (pushed ? 10 : 0);
     },
     10, 12, 0},
    {"CharacterThroughAWaveTrigger",
     [](LayerTest& t) {
         t.Listen(t.Box("wave", {3, 1, 0}, {1, 3, 6}, kTrigger, true));
         GameObject& player = t.Object("player", {0, 0, 0}, kPlayer);
         player.AddComponent<CharacterController>();
         t.Listen(*player.GetComponent<CharacterController>());
     },
     [](LayerTest& t) {
         auto* mover = t.world.Find("player")->GetComponent<CharacterController>();
         for (int i = 0; i < 60; ++i) {
             mover->Move({0.1f, 0, 0});
             // Triggers report during a step, so the world steps after each move. Sixty moves of
             // 0.1 take the player from 0 to 6, right through the wave at x = 3.
             t.world.Step();
         }
         return t.Count("wave enter:player") + t.Count("player enter:wave");
     },
     0, 2, 2},
    {"CharacterIntoAnIgnoredSolid",
     [](LayerTest& t) {
         t.Box("arrow", {3, 1, 0}, {0.5f, 3, 3}, kBullet);
         t.Object("player", {0, 0, 0}, kPlayer).AddComponent<CharacterController>();
     },
     [](LayerTest& t) {
         auto* mover = t.world.Find("player")->GetComponent<CharacterController>();
         for (int i = 0; i < 60; ++i) mover->Move({0.1f, 0, 0});
         // The full walk ends at x = 6, so being past 5.9 means the solid did not stop it. The
         // world never steps here: Move has to follow the layer rules by itself.
         return t.world.Find("player")->GetTransform().Position().x > 5.9f ? 1 : 0;
     },
     0, 0, 1},
    {"BulletPastABodysChildOnAnIgnoredLayer",
     [](LayerTest& t) {
         GameObject& zombie = t.Object("zombie", {3, 0, 0}, kEnemy);
         zombie.AddComponent<Rigidbody>().SetKinematic(true);
         // The parts cover z from -0.95 to -0.05 and from 0.05 to 0.95, so each bullet can meet
         // just one of them.
         for (auto [name, layer, z] : {std::tuple{"hitbox", kEnemy, -0.5f}, {"pocket", kPickup, 0.5f}}) {
             GameObject& part = t.Object(name, {3, 1, z}, layer);
             // Both parts ride on the zombie's body, yet the layer that counts is that of each
             // part, not that of the body.
             part.GetTransform().SetParent(&zombie.GetTransform());
             part.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.9f});
         }
         // The measure counts the second bullet tenfold to tell the two apart: 11 means both hit,
         // 1 means only the hitbox was hit.
         t.Shot("bullet", {0, 1, -0.5f}, kBullet);
         t.Shot("bullet2", {0, 1, 0.5f}, kBullet);
     },
     [](LayerTest& t) { return t.Count("bullet enter:hitbox") + 10 * t.Count("bullet2 enter:pocket"); }, 30, 11, 1},
    {"SpitParticlesAroundTheirThrower",
     [](LayerTest& t) {
         t.Listen(t.Box("zombie", {0, 1, 3}, {4, 4, 1}, kEnemy));
         GameObject& spit = t.Object("spit", {0, 1, 0}, kEnemyBullet);
         auto& particles = spit.AddComponent<ParticleSystem>();
         particles.SetPlayOnAwake(false);
         particles.Stop(true);
         particles.SetConeAngle(5);
         particles.SetStartSpeed(10);
         // The mask lets particles hit enemies in both runs, so only the layer rules can bring the
         // count from 5 down to 0.
         particles.SetCollisionMask(1u << kEnemy);
         particles.Emit(5);
     },
     [](LayerTest& t) { return t.Count("zombie particle:spit"); }, 30, 5, 0},
};

// GoogleTest finds this overload by argument type and prints the row's name instead of its raw
// bytes.
void PrintTo(const ContactCase& c, std::ostream* out) { *out << c.name; }

class LayerContacts : public LayerTest, public ::testing::WithParamInterface<std::tuple<ContactCase, bool>> {};

TEST_P(LayerContacts, IgnoredPairsNeverTouchOthersDo) {
    const auto& [c, withRules] = GetParam();
    if (withRules) physics().SetLayers(GameRules());
    c.build(*this);
    world.StepFrames(c.frames);
    EXPECT_EQ(c.measure(*this), withRules ? c.withRules : c.withoutRules) << ::testing::PrintToString(journal);
}

// Combine pairs each row with false and true, and the lambda turns a pair into a test name such as
// PelletsOfOneBurstWithRules.
INSTANTIATE_TEST_SUITE_P(Table, LayerContacts, ::testing::Combine(::testing::ValuesIn(kContacts), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "WithRules" : "WithoutRules");
                         });

TEST_F(LayerTest, ContactsEndWithAnExitWhenALayerOrTheRulesStopThemAndStartAgainAfter) {
    Listen(Box("zone", {0, 1, 0}, {4, 4, 4}, kTrigger, true));
    // The sphere stays inside the zone for the whole test, so each entry after the first comes
    // from a change of layer or rules, not from movement.
    SphereCollider& thing = Sphere("thing", {0, 1, 0}, 0.5f, kPlayer);
    world.StepFrames(2);
    ASSERT_EQ(journal, std::vector<std::string>{"zone enter:thing"});

    thing.GetGameObject().SetLayer(kBullet);  // a layer the zone ignores
    physics().SetLayers(GameRules());
    world.StepFrames(2);
    // The rules stay as they are; going back to a layer that the zone touches is enough to start
    // the contact again.
    thing.GetGameObject().SetLayer(kPlayer);
    world.StepFrames(2);
    // Rules and layer change together between two steps. The pair may touch both before and after,
    // so neither an exit nor a new enter is expected.
    physics().SetLayers(LayerRules());
    thing.GetGameObject().SetLayer(kBullet);
    world.StepFrames(2);
    // This time the rules alone change, and they must end a contact that is already standing.
    physics().SetLayers(GameRules());
    world.StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter:thing", "zone exit:thing", "zone enter:thing", "zone exit:thing"}));
}

}  // namespace
}  // namespace host::testing
