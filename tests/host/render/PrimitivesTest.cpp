/*
 * Creates a cube primitive in an empty world and checks that it has a unit box collider, a
 * renderer with a material, and a surface that rays can hit.
 */
#include <gtest/gtest.h>

#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Physics.h"
#include "host/render/Primitives.h"
#include "host/render/Renderer.h"

namespace host {
namespace {

TEST(Primitives, ACubeIsSolidAndDrawn) {
    World world;
    GameObject& cube = CreatePrimitive(world, PrimitiveType::Cube, "Box");
    cube.GetTransform().SetPosition({0, 0, 5});
    ASSERT_NE(cube.GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(cube.GetComponent<BoxCollider>()->Size(), Vector3::One());
    ASSERT_NE(cube.GetComponent<Renderer>(), nullptr);
    EXPECT_NE(cube.GetComponent<Renderer>()->SharedMaterial(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(world.Get<Physics>().Raycast({0, 0, 0}, Vector3::Forward(), 10, Physics::kAllLayers, hit));
    // The cube spans z 4.5 to 5.5, so the ray meets it at 5 - 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
    EXPECT_EQ(&hit.collider->GetGameObject(), &cube);
}

}  // namespace
}  // namespace host
