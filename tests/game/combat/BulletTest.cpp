/*
 * Fires bullets along +z in a Range and checks what they hit, what damage lands and whether the
 * bullet or its object survives. Each run builds its own Range, places targets, steps the world
 * once so that the bodies have had their first frame, shoots, and then steps far enough for the
 * flight to finish. The results are read from the hit points and from host::Ref handles, which
 * turn null when their object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/Range.h"
#include "host/physics/BoxCollider.h"

namespace game::testing {
namespace {

struct FlightCase {
    const char* name;
    int penetration;
    bool wallAfterFirst;   // a wall between the first and the second target
    bool solidFirst;       // the first target's collider is not a trigger
    // A hit takes 3 of 10 points, so a 7 marks a body hit once and a 10 one left untouched.
    std::vector<int> hitPoints;  // of the four targets, after the flight
    bool bulletGone;
};

// Four targets of 10 hit points at z = 2, 4, 6, 8; a bullet of 3 damage flies +z from the origin.
TEST(Bullet, PenetrationWallsAndSolidCollidersDecideWhatIsHit) {
    const std::vector<FlightCase> cases{
        {"one hit spends a plain bullet", 0, false, false, {7, 10, 10, 10}, true},
        {"penetration 2 hits three and dies on the third", 2, false, false, {7, 7, 7, 10}, true},
        {"a wall stops it at once", 5, true, false, {7, 10, 10, 10}, true},
        {"a solid enemy collider stops it without damage", 5, false, true, {10, 10, 10, 10}, true},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The text starts with a comma because it continues a list of JSON fields.
        Range r(", \"_penetrationCount\": " + std::to_string(c.penetration));
        std::vector<Body*> targets;
        for (int i = 0; i < 4; ++i) {
            // The last argument is false for just the first target of the solidFirst case; the
            // other colliders are triggers.
            targets.push_back(&r.Target("T" + std::to_string(i), {0, 0, 2.0f + 2.0f * static_cast<float>(i)}, 10,
                                        !(c.solidFirst && i == 0)));
        }
        if (c.wallAfterFirst) r.Wall({0, 0, 3});
        r.world.Step();  // the bodies' first frame
        // Held by Ref, since the flight may destroy the bullet and a plain pointer would dangle by
        // the check below.
        host::Ref<Bullet> bullet(&r.Shoot({0, 0, 0}, 3));
        // 15 units in 30 frames is 0.5 per frame, so the last target at z = 8 is within reach
        // after about 16.
        r.world.StepFrames(30);  // 15 units
        std::vector<int> left;
        for (Body* t : targets) left.push_back(t->CurrentHitPoints());
        EXPECT_EQ(left, c.hitPoints);
        EXPECT_EQ(bullet.Get() == nullptr, c.bulletGone);
    }
}

// A body's solid collider inside its trigger, both reached in one step: whichever contact comes
// first (the solid one made before or after the trigger), the bullet hits the body once and is spent.
TEST(Bullet, ASolidColliderInsideTheTargetsTriggerDoesNotSwallowTheHit) {
    for (bool solidMadeFirst : {true, false}) {
        SCOPED_TRACE(solidMadeFirst ? "solid made first" : "solid made last");
        Range r;
        auto solid = [&r] {
            host::GameObject& o = r.world.CreateGameObject("Solid");
            o.SetLayer(kEnemyLayer);
            o.GetTransform().SetPosition({0, 0, 2});
            o.AddComponent<host::BoxCollider>().SetSize({0.8f, 0.8f, 0.8f});
        };
        // The same object is made either here or after the target, so both creation orders are
        // covered.
        if (solidMadeFirst) solid();
        Body& target = r.Target("T", {0, 0, 2}, 10);
        if (!solidMadeFirst) solid();
        Body& behind = r.Target("Behind", {0, 0, 4}, 10);
        r.world.Step();
        // At 0.5 per frame the first step ends at z = 1.65, past the solid box's near face at 2 -
        // 0.4 = 1.6.
        r.Shoot({0, 0, 1.15f}, 3);  // its first step lands inside both colliders
        r.world.StepFrames(10);
        EXPECT_EQ(target.CurrentHitPoints(), 7);
        EXPECT_EQ(behind.CurrentHitPoints(), 10);
        EXPECT_TRUE(r.Bullets().empty());
    }
}

TEST(Bullet, ACriticalHitDoublesTheDamageAndRaisesItsEffectAboveTheTarget) {
    Range r(R"(, "_criticalHitEffect": "templates/spark.json", "_hitEffect": "templates/spark.json")");
    Body& target = r.Target("T", {0, 0, 2});
    r.world.Step();
    r.Shoot({0, 0, 0}, 3, true);
    r.world.StepFrames(10);
    EXPECT_EQ(target.CurrentHitPoints(), 4);
    EXPECT_EQ(target.lastAttackType, DangerType::EnemyFarAttack);
    // Both effects use one template and share the name "Spark", so only their order in Objects()
    // tells them apart; the second is taken as the critical one.
    std::vector<host::GameObject*> sparks;
    for (const auto& o : r.world.Objects())
        if (o->Name() == "Spark") sparks.push_back(o.get());
    ASSERT_EQ(sparks.size(), 2u) << "one hit effect, one critical effect";
    const host::Vector3 above = sparks[1]->GetTransform().Position();
    EXPECT_GE(above.y, 1.0f);
    EXPECT_LE(above.y, 2.0f);
    EXPECT_LE(std::abs(above.x), 0.7f);
}

TEST(Bullet, APlainBulletVanishesAfterThreeSecondsAndALodgingOneStays) {
    for (bool stuck : {false, true}) {
        SCOPED_TRACE(stuck ? "lodging" : "plain");
        Range r(stuck ? R"(, "_stuck": true)" : "");
        host::Ref<Bullet> bullet(&r.Shoot({0, 0, 0}, 1));
        host::Ref<host::GameObject> object(&bullet->GetGameObject());
        // 2.9 s and then 0.2 s more bracket the 3 s lifetime.
        r.world.StepSeconds(2.9);
        EXPECT_TRUE(object.Get());
        r.world.StepSeconds(0.2);
        EXPECT_EQ(object.Get() == nullptr, !stuck);
    }
}

TEST(Bullet, AnArrowLodgesInTheBodyItHitsAndRidesWithIt) {
    Range r(R"(, "_stuck": true, "_bodyLayer": 512)");
    Body& target = r.Target("T", {0, 0, 2});
    r.Target("Behind", {0, 0, 4});
    r.world.Step();
    Bullet& arrow = r.Shoot({0, 0, 0}, 3);
    host::Ref<Bullet> component(&arrow);
    // Taken before the flight, because the Bullet component is gone once the arrow lodges while
    // its object lives on.
    host::GameObject& shaft = arrow.GetGameObject();
    r.world.StepFrames(30);
    EXPECT_EQ(target.CurrentHitPoints(), 7) << "lodging does not spare the target";
    EXPECT_EQ(r.world.Find("Behind")->GetComponent<Body>()->CurrentHitPoints(), 10);
    EXPECT_EQ(shaft.GetTransform().Parent(), &target.GetTransform());
    EXPECT_EQ(component.Get(), nullptr) << "the lodged arrow has no behaviour left";
    const host::Vector3 where = shaft.GetTransform().Position();
    // Only the target is moved; the shaft follows by the same 5 units because it is now the
    // target's child.
    target.GetTransform().Translate({5, 0, 0});
    EXPECT_NEAR(shaft.GetTransform().Position().x, where.x + 5, 1e-4f);
}

}  // namespace
}  // namespace game::testing
