/*
 * Checks the generator's spawning of one given template at one given point. SpawnConcrete looks
 * down from the point, puts the object on the ground it finds, or returns null if the ground is
 * missing, too far away or covered. SpawnScene builds the floor, roof, player and generator, and
 * its Load turns a template file into something that can be spawned. The second test follows a
 * spawned enemy to see that it really received the player as its target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/Log.h"
#include "game/enemies/ZombieFollowController.h"
#include "game/waves/EnemyGenerator.h"
#include "host/content/ContentHarness.h"
#include "host/content/ContentLibrary.h"
#include "host/core/Transform.h"
#include "host/services/Logger.h"

namespace game::testing {
namespace {

/// A baked floor (layer 6, the ground) with a pit beside it and a roof (layer 3) over one corner,
/// the player far off, and a generator whose ground check looks 5 × 2 units down.
struct SpawnScene : host::testing::ContentHarness {
    // `_groundLayer` 64 is 1 << 6, the floor's layer, while `_rayLayer` 4294967295 has all 32 bits
    // set, so the roof on layer 3 can stop the ray too. The floor's top is at y = −0.25 + 0.25 =
    // 0.
    SpawnScene() {
        folder.Write("templates/runner.json", R"({"name": "Runner", "components": [
            {"type": "NavMeshAgent", "_speed": 4}, {"type": "ZombieFollowController"}],
            "children": [{"name": "Model", "components": [{"type": "Animator"}]}]})");
        folder.Write("templates/crate.json", R"({"name": "Crate"})");
        folder.Write("scenes/spawn.json", R"({"objects": [
            {"name": "Floor", "layer": 6, "position": [0, -0.25, 0],
             "components": [{"type": "BoxCollider", "_size": [40, 0.5, 40]}, {"type": "NavigationArea"}]},
            {"name": "Roof", "layer": 3, "position": [15, 3, 15], "components": [{"type": "BoxCollider", "_size": [6, 0.2, 6]}]},
            {"name": "Player", "layer": 8, "position": [-15, 0, -15]},
            {"name": "Generator", "components": [{"type": "EnemyGenerator", "_player": "/Player", "_height": 2,
                "_groundLayer": 64, "_rayLayer": 4294967295}]}]})");
        LoadNow("scenes/spawn.json");
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        generator = &Find<EnemyGenerator>("Generator");
    }
    host::Template Load(const std::string& path) {
        std::vector<host::ContentError> errors;
        host::Template t = Scenes().Content()->LoadTemplate(path, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
        return t;
    }

    EnemyGenerator* generator = nullptr;
};

TEST(CheckedSpawn, SpawnsOnTheGroundPointOrNothingAndLogsTheCheck) {
    struct Case {
        const char* where;
        host::Vector3 point;
        bool spawned;
    };
    Log::debug = true;
    // The reach is 5 × 2 = 10 units: from 9.9 the floor at 0 is hit, from 10.5 it isn't. The floor
    // ends at x = 20, so 25 is over the pit. The roof covers 12 to 18 in x and z, and a ray from
    // (15, 6, 15) meets it before the floor.
    for (const Case c : {Case{"ground", {3, 4, 2}, true}, Case{"ground just within reach", {3, 9.9f, 2}, true},
                         Case{"pit", {25, 4, 0}, false}, Case{"too high", {3, 10.5f, 2}, false},
                         Case{"roof", {15, 6, 15}, false}}) {
        SCOPED_TRACE(c.where);
        SpawnScene s;
        auto log = std::make_shared<host::MemoryLogSink>();
        // Added after the scene has loaded, so the one entry expected below can only come from the
        // spawn.
        s.world.GetLog().AddSink(log);
        host::GameObject* crate = s.generator->SpawnConcrete(s.Load("templates/crate.json"), c.point);
        ASSERT_EQ(crate != nullptr, c.spawned);
        if (crate) {
            // The x and z of the point are kept and y becomes the ground's height.
            EXPECT_EQ(crate->GetTransform().Position(), host::Vector3(c.point.x, 0, c.point.z));
        }
        EXPECT_EQ(s.world.Find("Crate") != nullptr, c.spawned);
        // Objects spawned this way are not entered in the generator's own list, even on success.
        EXPECT_TRUE(s.generator->Spawned().empty());
        ASSERT_EQ(log->Entries().size(), 1u);
        // The logged value is the opposite of success: "True" means that the check turned the
        // point down.
        EXPECT_EQ(log->Entries()[0].text, std::string("<color=#000000>") + (c.spawned ? "False" : "True") + "</color>");
    }
    // The flag is static and outlives the scenes, so it is put back for the tests that follow.
    Log::debug = false;
}

TEST(CheckedSpawn, AFollowerSpawnedThisWayChasesThePlayer) {
    SpawnScene s;
    host::GameObject* runner = s.generator->SpawnConcrete(s.Load("templates/runner.json"), {5, 1, 5});
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->GetComponent<ZombieFollowController>()->Target(), s.world.Find("Player"));
    s.world.StepSeconds(3);
    const host::Vector3 at = runner->GetTransform().Position();
    // The start is about 28.3 units from the player. At speed 4 the runner covers at most 12 units
    // in 3 s; being 8 closer is enough, which leaves room for setting off and for the path.
    EXPECT_LT((at - host::Vector3(-15, 0, -15)).Magnitude(), (host::Vector3(5, 0, 5) - host::Vector3(-15, 0, -15)).Magnitude() - 8);
}

}  // namespace
}  // namespace game::testing
