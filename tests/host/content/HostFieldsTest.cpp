/*
 * Loads one scene holding physics and navigation components and checks that their authored values
 * arrive, both through the getters and in the physics world itself.
 */
#include <gtest/gtest.h>

#include "host/content/ContentHarness.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/navigation/NavigationArea.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"

namespace host::testing {
namespace {

TEST(HostFields, PhysicsAndNavigationComponentsTakeTheirAuthoredValues) {
    ContentHarness h;
    // The keys carry a leading underscore, as in "_size", because that is how these components'
    // fields are spelled in content.
    h.folder.Write("scenes/s.json", R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "_size": [20, 1, 20]}, {"type": "NavigationArea", "_kind": "Walkable"}]},
        {"name": "Zone", "position": [0, 1, 5], "components": [{"type": "BoxCollider", "_size": [2, 2, 2], "_center": [0, 1, 0], "_isTrigger": true}]},
        {"name": "Crate", "position": [3, 2, 0], "components": [{"type": "CapsuleCollider", "_radius": 0.25, "_height": 1},
            {"type": "Rigidbody", "_mass": 4, "_useGravity": false, "_isKinematic": true}]},
        {"name": "Walker", "components": [{"type": "NavMeshAgent", "_speed": 6, "_acceleration": 20, "_radius": 0.3}]}]})");
    h.LoadNow("scenes/s.json");
    ASSERT_TRUE(h.Errors().empty());
    BoxCollider& zone = h.Find<BoxCollider>("Zone");
    EXPECT_EQ(zone.Size(), Vector3(2, 2, 2));
    EXPECT_EQ(zone.Center(), Vector3(0, 1, 0));
    EXPECT_TRUE(zone.IsTrigger());
    EXPECT_EQ(h.Find<CapsuleCollider>("Crate").Radius(), 0.25f);
    EXPECT_TRUE(h.Find<Rigidbody>("Crate").IsKinematic());
    NavMeshAgent& walker = h.Find<NavMeshAgent>("Walker");
    EXPECT_EQ(walker.Speed(), 6.0f);
    EXPECT_EQ(walker.Acceleration(), 20.0f);
    EXPECT_EQ(walker.Radius(), 0.3f);
    // The sizes reached the physics world: a ray down at x = 9 meets the wide floor's top.
    RaycastHit hit;
    // The floor is 1 high and centred at y = -0.5, so its top lies at y = 0. Being 20 wide, it
    // spans x from -10 to 10 and x = 9 is still above it. The ray starts at y = 5 and is 10 long,
    // which is enough to cross that surface, and the other colliders are well clear of it.
    ASSERT_TRUE(h.world.Get<Physics>().Raycast({9, 5, 9}, Vector3::Down(), 10, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-4);
}

}  // namespace
}  // namespace host::testing
