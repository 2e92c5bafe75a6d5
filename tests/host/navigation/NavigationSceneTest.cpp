/*
 * Bakes navigation from small scenes of box colliders, then checks the result by sampling
 * positions and by letting an agent walk. The fixture's helpers place a box, mark its object as
 * floor or obstacle, and attach a journal that writes into one list held by the fixture. Both
 * tests lay out and mark their geometry before they bake, and the agent gets its destination only
 * after the bake.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "host/navigation/NavMeshAgent.h"
#include "host/navigation/Navigation.h"
#include "host/navigation/NavigationArea.h"
#include "host/physics/PhysicsFixture.h"

namespace host {
namespace {

using testing::ContactJournal;

// Scenes built the way content builds them: colliders, with navigation areas marking floor and walls.
class NavigationSceneTest : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> journal;

    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& o = world.CreateGameObject(name);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    NavigationArea& Mark(Component& collider, NavigationAreaKind kind) {
        auto& area = collider.GetGameObject().AddComponent<NavigationArea>();
        area.SetKind(kind);
        return area;
    }
    ContactJournal& Journal(GameObject& o) {
        auto& j = o.AddComponent<ContactJournal>();
        j.journal = &journal;
        return j;
    }
};

TEST_F(NavigationSceneTest, BakeTakesTheBoxesOfMarkedStaticColliders) {
    // A centre at -0.5 and a height of 1 put the top of the floor at y = 0, the height at which
    // the samples below are taken.
    Mark(Box("floor", {0, -0.5f, 0}, {20, 1, 20}), NavigationAreaKind::Walkable);
    Mark(Box("wall", {0, 1.5f, 0}, {0.5f, 3, 12}), NavigationAreaKind::Obstacle);
    BoxCollider& crate = Box("crate", {-3, 0.5f, 6}, {1, 1, 1});
    Mark(crate, NavigationAreaKind::Obstacle);
    // The crate is marked like the wall, so the rigid body is the one thing that can keep it out
    // of the bake.
    crate.GetGameObject().AddComponent<Rigidbody>();
    Box("unmarked", {3, 0.5f, 6}, {1, 1, 1});
    Navigation& nav = world.Get<Navigation>();
    ASSERT_TRUE(nav.Bake());

    Vector3 hit;
    // The wall is 0.5 thick, so its faces lie 0.25 from the origin. A reach of 0.3 goes just past
    // them and must still find no floor.
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.3f, hit)) << "the wall is solid";
    EXPECT_TRUE(nav.SamplePosition({-3, 0, 6}, 0.1f, hit)) << "a collider on a rigid body is not baked";
    EXPECT_TRUE(nav.SamplePosition({3, 0, 6}, 0.1f, hit)) << "an unmarked collider is not baked";
    EXPECT_TRUE(nav.SamplePosition({9, 0, 9}, 0.1f, hit)) << "the floor spans the collider, not the area's own box";
}

TEST_F(NavigationSceneTest, AgentWalkingThroughATriggerEntersAndLeavesItOnce) {
    Mark(Box("floor", {0, -0.5f, 0}, {20, 1, 20}), NavigationAreaKind::Walkable);
    BoxCollider& zone = Box("zone", {0, 1, 0}, {2, 2, 6});
    zone.SetTrigger(true);
    Journal(zone.GetGameObject());
    ASSERT_TRUE(world.Get<Navigation>().Bake());

    GameObject& zombie = world.CreateGameObject("zombie");
    zombie.GetTransform().SetPosition({-6, 0, 0});
    auto& body = zombie.AddComponent<CapsuleCollider>();
    // The object stands at floor height, so the capsule is lifted by 1 to stand on the floor and
    // not be half sunk in it.
    body.SetCenter({0, 1, 0});
    body.SetRadius(0.4f);
    Journal(zombie);
    auto& agent = zombie.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));

    // The zone spans x from -1 to 1 and the agent starts at -6. The first two seconds must take it
    // in, and the next six out at the far side and on to x = 6.
    world.StepSeconds(2);
    EXPECT_EQ(zone.GetComponent<ContactJournal>()->Count("enter:zombie"), 1) << "inside the zone by now";
    world.StepSeconds(6);
    EXPECT_LT(std::fabs(zombie.GetTransform().Position().x - 6), 0.2f);
    const ContactJournal& zoneSide = *zone.GetComponent<ContactJournal>();
    const ContactJournal& zombieSide = *zombie.GetComponent<ContactJournal>();
    EXPECT_EQ(zoneSide.Count("enter:zombie"), 1);
    EXPECT_EQ(zoneSide.Count("exit:zombie"), 1);
    EXPECT_EQ(zombieSide.Count("enter:zone"), 1);
    EXPECT_EQ(zombieSide.Count("exit:zone"), 1);
}

}  // namespace
}  // namespace host
