/*
 * Checks ray casts and sphere overlaps against live colliders: what they hit, at which distance
 * and under which layer mask, and whether moves, layer changes, disabling and destruction show up
 * in them. The tests create shapes through the fixture's helpers and mostly query straight away
 * without stepping the world, so pending changes have to reach the queries without a physics step.
 * One suite repeats its cases for three shapes, and the others use the plain fixture.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace host::testing {
namespace {

using PhysicsQueryTest = PhysicsTest;

enum class Kind { Box, Sphere, Capsule };

// Adds the parameter interface to the physics fixture: GetParam picks the shape, while the world
// and the creation helpers come from PhysicsTest.
class ShapeQueryTest : public PhysicsTest, public ::testing::WithParamInterface<Kind> {
protected:
    // Each shape's surface facing -x sits at x = 4.5.
    Collider& Target(int layer) {
        // The sizes are matched so that one set of expected numbers fits all three shapes: the box
        // has a half-width of 0.5 and the round shapes a radius of 0.5, so the near surface is at
        // 5 - 0.5.
        switch (GetParam()) {
            case Kind::Box: return Box("target", {5, 0, 0}, {1, 1, 1}, layer);
            case Kind::Sphere: return Sphere("target", {5, 0, 0}, 0.5f, layer);
            case Kind::Capsule: break;
        }
        return Capsule("target", {5, 0, 0}, 0.5f, 3, layer);
    }
};

TEST_P(ShapeQueryTest, RayHitsTheNearSurfaceOnlyWhenTheLayerIsOnTheMask) {
    // Layer numbers wrap at the 32 bits of the mask: 33 - 32 = 1, so the mask 1u << 1 finds the
    // target and 1u << 0 does not.
    Collider& target = Target(33);  // layer 33 is layer 1
    RaycastHit hit;
    // The direction has length 2, yet the expected distance is 4.5 and not 2.25: distances are in
    // world units, not in multiples of the direction vector.
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {2, 0, 0}, 10, 1u << 1, hit));
    EXPECT_EQ(hit.collider, &target);
    EXPECT_EQ(hit.transform, &target.GetTransform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);

    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {1, 0, 0}, 10, 1u << 0, hit));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {1, 0, 0}, 4.4f, 1u << 1, hit)) << "too short";
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {1, 0, 0}, 4.6f, 1u << 1, hit));
    // The surface is 1004.5 units away here, so the overload without a length must not fall back
    // on a short default.
    EXPECT_TRUE(physics().Raycast({-1000, 0, 0}, {1, 0, 0}, hit, 1u << 1)) << "unlimited length";
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {-1, 0, 0}, hit)) << "behind the origin";
}

TEST_P(ShapeQueryTest, SphereOverlapFindsTheShapeWhenItTouchesAndIsOnTheMask) {
    Collider& target = Target(33);
    struct Case {
        Vector3 center;
        float radius;
        std::uint32_t mask;
        bool found;
    } cases[] = {
        {{3.6f, 0, 0}, 1.0f, 1u << 1, true},    // reaches 4.6, past the surface at 4.5
        {{3.4f, 0, 0}, 1.0f, 1u << 1, false},   // stops at 4.4
        {{3.6f, 0, 0}, 1.0f, 1u << 0, false},   // other layer
        {{3.6f, 0, 0}, 1.0f, Physics::kAllLayers, true},
        {{5, 0, 0}, 0.1f, 1u << 1, true},       // fully inside
    };
    for (const Case& c : cases) {
        auto found = physics().OverlapSphere(c.center, c.radius, c.mask);
        EXPECT_EQ(found.size(), c.found ? 1u : 0u) << "sphere at " << c.center << " r " << c.radius << " mask " << c.mask;
        // EXPECT_EQ does not stop the test, so the emptiness check keeps found[0] from reading an
        // empty vector after a miss.
        if (c.found && !found.empty()) {
            EXPECT_EQ(found[0], &target);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeQueryTest, ::testing::Values(Kind::Box, Kind::Sphere, Kind::Capsule));

TEST_F(PhysicsQueryTest, QueriesSeeTriggersAndMovedTransforms) {
    BoxCollider& zone = Box("zone", {0, 0, 5}, {2, 2, 2}, 0, true);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &zone);

    // No step follows the move. The near face goes from z = 4 to 8 - 1 = 7, and the sphere at the
    // old place, which spans z 4 to 6, must come back empty.
    zone.GetTransform().SetPosition({0, 0, 8});
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 7, 1e-3f);
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 5}, 1, Physics::kAllLayers).empty());

    zone.GetGameObject().SetLayer(4);
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 10, 1u << 0, hit)) << "layer changes reach queries";
}

TEST_F(PhysicsQueryTest, QueriesSeeMovesThroughParentsAndWhileDisabledAndSurviveMovedDestroyedObjects) {
    GameObject& rack = world.CreateGameObject("rack");
    BoxCollider& shelf = Box("shelf", {0, 0, 5}, {2, 2, 2});
    // The rack is still at the origin here, so the shelf stays at z = 5. Moving the rack then
    // carries the shelf to 8 and its near face to 7.
    shelf.GetTransform().SetParent(&rack.GetTransform());
    rack.GetTransform().SetPosition({0, 0, 3});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 7, 1e-3f) << "a collider moved by its parent";

    shelf.SetEnabled(false);
    shelf.GetTransform().SetPosition({0, 0, 12});
    shelf.SetEnabled(true);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 11, 1e-3f) << "a collider moved while disabled";

    BoxCollider& crate = Box("crate", {0, 0, 2}, {1, 1, 1});
    // The crate still has a move that no query has picked up when it is destroyed. Once the step
    // has freed it, the next ray must cope with that leftover and report the shelf at 9 - 1 = 8.
    crate.GetTransform().SetPosition({0, 0, 3});
    world.Destroy(crate.GetGameObject());
    world.GetTime().SetTimeScale(0);  // no fixed step: the crate is freed with its move unsynced
    world.Step();
    shelf.GetTransform().SetPosition({0, 0, 9});
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &shelf);
    EXPECT_NEAR(hit.distance, 8, 1e-3f);
}

TEST_F(PhysicsQueryTest, ASmallSphereFindsALargeColliderWhoseCentreIsFarAway) {
    // The floor's centre is more than 21 units from the sphere, so a search by centre distance
    // would miss it. Its top is at y = 0: the first sphere reaches down to 0.2 - 0.5 = -0.3 and
    // touches, the second stops at 0.1.
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    auto found = physics().OverlapSphere({15, 0.2f, 15}, 0.5f);
    ASSERT_EQ(Names(found), std::vector<std::string>{"floor"});
    EXPECT_TRUE(physics().OverlapSphere({15, 0.6f, 15}, 0.5f).empty());
}

TEST_F(PhysicsQueryTest, ScaleAndCentreShapeTheCollider) {
    BoxCollider& box = Box("scaled", {0, 0, 10}, {1, 1, 1});
    box.GetTransform().SetLocalScale({4, 1, 1});
    // Scale applies to both size and centre: the half-width becomes 0.5 * 4 = 2 and the centre
    // moves to x = 2, so the box covers x from 0 to 4. The rays at 3.9 and -0.1 test either end.
    box.SetCenter({0.5f, 0, 0});  // local units: 2 world units to the right
    RaycastHit hit;
    EXPECT_TRUE(physics().Raycast({3.9f, 0, 0}, {0, 0, 1}, 20, Physics::kAllLayers, hit));
    EXPECT_FALSE(physics().Raycast({-0.1f, 0, 0}, {0, 0, 1}, 20, Physics::kAllLayers, hit));
}

TEST_F(PhysicsQueryTest, OverlapOrderIsCreationOrderAndTheSameInEveryRun) {
    auto run = [](std::vector<std::string>& names) {
        World w;
        const char* order[] = {"c", "a", "e", "b", "d"};
        float x = 4;
        for (const char* n : order) {
            GameObject& o = w.CreateGameObject(n);
            o.GetTransform().SetPosition({x, 0, 0});
            o.AddComponent<SphereCollider>();
            // The objects run from x = 4 down to -4, the query's centre. Sorting by distance would
            // give d, b, e, a, c and sorting by name a to e, so neither can pass for creation
            // order.
            x -= 2;  // later objects nearer the centre
        }
        for (Collider* c : w.Get<Physics>().OverlapSphere({-4, 0, 0}, 20)) names.push_back(c->GetGameObject().Name());
    };
    std::vector<std::string> first, second;
    run(first);
    run(second);
    EXPECT_EQ(first, (std::vector<std::string>{"c", "a", "e", "b", "d"}));
    EXPECT_EQ(first, second);
}

TEST_F(PhysicsQueryTest, DisabledAndDestroyedCollidersLeaveTheQueries) {
    BoxCollider& a = Box("a", {0, 0, 0}, {1, 1, 1});
    BoxCollider& b = Box("b", {0, 0, 0}, {1, 1, 1});
    a.SetEnabled(false);
    world.Destroy(b.GetGameObject());
    RaycastHit hit;
    EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::kAllLayers, hit))
        << "destroyed this frame already counts as gone";
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 1).empty());
    // This one is created and destroyed with no query in between, so it must not turn up as a late
    // arrival either.
    BoxCollider& c = Box("c", {0, 0, 0}, {1, 1, 1});
    world.Destroy(c.GetGameObject());
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 1).empty());
    a.SetEnabled(true);
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 0}, 1)), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

TEST_F(PhysicsQueryTest, RaysSkipTheShapeTheyStartInAndFollowRotation) {
    Sphere("shell", {0, 0, 0}, 2);
    BoxCollider& plank = Box("plank", {0, 0, 6}, {1, 1, 4});
    // After the turn the plank covers x from -2 to 2 and z from 5.5 to 6.5. Rays at x = 1.8 and
    // 2.2 therefore fall on either side of its end, and the sphere at 2.2 with radius 0.3 reaches
    // back to 1.9 and touches it.
    plank.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // long along x now
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 20, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &plank);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    ASSERT_TRUE(physics().Raycast({1.8f, 0, 0}, {0, 0, 1}, 20, Physics::kAllLayers, hit)) << "the plank's far end";
    EXPECT_EQ(hit.collider, &plank);
    EXPECT_FALSE(physics().Raycast({2.2f, 0, 3}, {0, 0, 1}, 20, Physics::kAllLayers, hit));
    EXPECT_EQ(Names(physics().OverlapSphere({2.2f, 0, 6}, 0.3f)), std::vector<std::string>{"plank"});
}

}  // namespace
}  // namespace host::testing
