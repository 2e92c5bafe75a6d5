/*
 * Runs the game's real bundled levels and checks what guides the player through them: the way
 * arrow, the edge markers for zombies and the blob shadows. These tests therefore depend on the
 * level files as well as on the code, and moving or renaming a goal, a guard or the trailer can
 * break them. Each level is loaded into a fresh world, so components are looked up again for each
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/world/Shadow.h"
#include "game/world/Target.h"
#include "game/world/WayIndicator.h"
#include "host/content/ContentLibrary.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/ui/OffScreenIndicator.h"

namespace game::testing {
namespace {

// A bundled level, loaded and left alone (no one presses start).
struct BundledLevel {
    host::World world;
    // The content has to be set before LoadScene, which takes a path relative to it. The source
    // directory is a macro that the build must define.
    explicit BundledLevel(const std::string& scene) {
        auto& scenes = world.Get<host::SceneManager>();
        scenes.SetContent(host::LoadContent(std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content"));
        scenes.LoadScene(scene);
        world.Step();
    }
    // A missing name fails the test with that name but returns the zero vector, so the remaining
    // checks still run.
    host::Vector3 At(const std::string& name) {
        host::GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetTransform().Position() : host::Vector3{};
    }
    // Needs a level that has an off-screen indicator, since the result of the search is used
    // directly.
    std::size_t Marked() { return world.FirstOfType<host::OffScreenIndicator>()->Targets().size(); }
};

TEST(LevelGuides, EachWalkingLevelsWayArrowPointsLevelTowardItsGoal) {
    const struct {
        const char* scene;
        const char* goal;
    } levels[] = {
        {"scenes/tutorial.json", "Way2"},            {"scenes/back_alley.json", "FinishLine"},
        {"scenes/loading_dock.json", "FinishLine"},  {"scenes/world_arena.json", "FinishLine"},
        {"scenes/rescue.json", "FinishLine"},        {"scenes/first_boss.json", "FinishLine"},
        {"scenes/ride.json", "Car"},                 {"scenes/barrel_yard.json", "FinishLine"},
        {"scenes/arena.json", "FinishLine"},         {"scenes/second_boss.json", "FinishLine"},
        {"scenes/long_ride.json", "Car"},            {"scenes/gated_arena.json", "FinishLine"},
        {"scenes/boss.json", "FinishLine"},          {"scenes/escape.json", "Exit"},
    };
    for (const auto& level : levels) {
        SCOPED_TRACE(level.scene);
        BundledLevel l(level.scene);
        l.world.StepSeconds(0.2);
        WayIndicator* arrow = WayIndicator::Instance();
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->Showed());
        host::Vector3 toGoal = l.At(level.goal) - l.At("Player");
        // Height is dropped because the arrow stays level. A goal higher or lower than the player
        // would otherwise spoil the comparison.
        toGoal.y = 0;
        const host::Vector3 forward = arrow->GetTransform().Forward();
        EXPECT_NEAR(forward.y, 0, 1e-4);
        // For unit vectors, a dot product above 0.99 means the arrow is within about 8 degrees of
        // the goal's direction.
        EXPECT_GT(host::Vector3::Dot(forward, toGoal.Normalized()), 0.99f);
    }
}

TEST(LevelGuides, CaptivesGuardsAreMarkedFromTheStart) {
    for (const auto& [scene, guards] : {std::pair{"scenes/rescue.json", 4u}, std::pair{"scenes/ride.json", 2u}}) {
        SCOPED_TRACE(scene);
        BundledLevel l(scene);
        EXPECT_EQ(l.Marked(), guards);
    }
}

TEST(LevelGuides, ZombiesThePlayerLeavesBehindInAGatedArenaGetEdgeArrows) {
    BundledLevel l("scenes/gated_arena.json");
    EXPECT_EQ(l.Marked(), 0u);
    // Walked past the first wave's zombies (z -15 to -12), short of the second's (z 4 to 8).
    host::Transform& player = l.world.Find("Player")->GetTransform();
    // Walks in quarter steps with a world step after each, instead of jumping, so that whatever
    // reacts to the player can keep up. A quarter is exact in binary, so the last position is
    // exactly -2.
    for (float z = -27; z <= -2; z += 0.25f) {
        player.SetPosition({0, 0, z});
        l.world.Step();
    }
    // Read after the walk, because this height along z divides the zombies left behind from those
    // still ahead.
    const float trailer = l.At("Trailer").z;
    auto& indicator = *l.world.FirstOfType<host::OffScreenIndicator>();
    int behind = 0;
    for (Target* target : l.world.AllOfType<Target>()) {
        const bool left = target->GetTransform().Position().z < trailer;
        behind += left;
        // Checks both directions: a zombie behind the line must be marked and one ahead must not
        // be.
        EXPECT_EQ(indicator.Holds(*target), left) << target->GetGameObject().Name();
    }
    // Without a zombie behind the line, the loop above would pass without having tested a single
    // marker.
    EXPECT_GT(behind, 0);
}

// The player and every zombie bring their own blob shadow, so a level never places one by hand
// and none stands doubled.
TEST(LevelGuides, ThePlayerAndEachZombieCarryOneBlobShadow) {
    for (const char* scene : {"scenes/barrel_yard.json", "scenes/world_arena.json", "scenes/rescue.json"}) {
        SCOPED_TRACE(scene);
        BundledLevel l(scene);
        std::vector<host::GameObject*> carriers = l.world.FindGameObjectsWithTag("Enemy");
        // An empty list would leave just the player to check, so a level without enemies fails
        // here.
        ASSERT_FALSE(carriers.empty());
        carriers.push_back(l.world.Find("Player"));
        for (host::GameObject* carrier : carriers) {
            int shadows = 0;
            for (Shadow* shadow : l.world.AllOfType<Shadow>()) {
                // Counts direct children only. A shadow placed loose in the level or deeper in the
                // hierarchy doesn't add to the sum.
                shadows += shadow->GetTransform().Parent() == &carrier->GetTransform();
            }
            EXPECT_EQ(shadows, 1) << carrier->Name();
        }
    }
}

}  // namespace
}  // namespace game::testing
