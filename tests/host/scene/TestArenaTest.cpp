/*
 * Loads the test arena from the source tree's content folder and checks that its colliders,
 * navigation mesh and patrol path are usable. A single step applies the load, and the test stops
 * there if the scene reported errors.
 */
#include <gtest/gtest.h>

#include "host/content/ContentLibrary.h"
#include "host/core/World.h"
#include "host/navigation/Navigation.h"
#include "host/path/Path.h"
#include "host/physics/Physics.h"
#include "host/scene/SceneManager.h"

namespace host::testing {
namespace {

TEST(TestArena, LoadsWithCollidersAWalkableFloorAndAPath) {
    World world;
    SceneManager& scenes = world.Get<SceneManager>();
    scenes.SetContent(LoadContent(std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content"));
    scenes.LoadScene("scenes/test_arena.json");
    world.Step();
    // The message is built only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(scenes.LastErrors().empty()) << scenes.LastErrors().front().ToString();
    EXPECT_EQ(scenes.ActiveSceneName(), "test_arena");

    RaycastHit hit;
    ASSERT_TRUE(world.Get<Physics>().Raycast(Vector3(2, 5, 2), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.transform->GetGameObject().Name(), "Floor");
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    ASSERT_TRUE(world.Get<Physics>().Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.transform->GetGameObject().Name(), "North");
    EXPECT_NEAR(hit.distance, 15, 1e-3f);

    EXPECT_TRUE(world.Get<Navigation>().HasMesh());
    const Path* patrol = world.Find("Patrol")->GetComponent<Path>();
    ASSERT_NE(patrol, nullptr);
    EXPECT_TRUE(patrol->IsClosed());
    // Four sides of 20 make 80, so a limit of 70 leaves room for a path that cuts the corners.
    EXPECT_GT(patrol->Length(), 70.0f) << "a loop around a 20 x 20 square";
}

}  // namespace
}  // namespace host::testing
