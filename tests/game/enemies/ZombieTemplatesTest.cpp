/*
 * Drops each bundled zombie template into a small scene and checks that it goes for the player and
 * hurts it with its own danger type. The harness copies the real templates and game settings into
 * its folder, adds one generated scene and loads it. A scene-loaded callback hooks the player's
 * hit points, so the test only has to step the world and then read the recorded causes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/BundledContent.h"
#include "game/combat/Body.h"
#include "game/enemies/EnemyController.h"
#include "host/content/ContentHarness.h"

namespace game::testing {
namespace {

// The bundled templates and the layer plan, with a scene of our own: a floor, the player (a body
// with a capsule and a trigger on the player layer) and one zombie of `kind` 6 units away.
struct BundledZombie : host::testing::ContentHarness {
    Body* player = nullptr;
    // The player's lastAttackType at each change of its hit points, oldest first.
    std::vector<DangerType> hurtBy;

    explicit BundledZombie(const std::string& kind) {
        const std::filesystem::path source = std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content";
        for (const char* dir : {"templates", "materials"}) {
            if (std::filesystem::exists(source / dir)) {
                std::filesystem::copy(source / dir, folder.Dir() / dir, std::filesystem::copy_options::recursive);
            }
        }
        std::string game = BundledFile("game.json");
        const std::size_t list = game.find("\"scenes\"");
        // Swaps the text from the key through the first ']' after it, bracket included (hence the
        // + 1), so the game lists just the scene written below. If the key were missing, replace
        // would throw.
        game.replace(list, game.find(']', list) + 1 - list, R"("scenes": ["scenes/z.json"])");
        folder.Write("game.json", game);
        folder.Write("scenes/z.json", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 12, -10], "components": [{"type": "Camera"}, {"type": "CameraShaker"}]},
            {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "_size": [40, 0.5, 40]}, {"type": "NavigationArea"}]},
            {"name": "Player", "tag": "Player", "layer": "Player", "components": [
                {"type": "Body", "_hpCount": 100},
                {"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]},
                {"type": "CapsuleCollider", "_isTrigger": true, "_radius": 0.5, "_height": 2, "_center": [0, 1, 0]}]},
            {"template": "templates/zombies/)" + kind + R"(.json", "name": "Zombie", "position": [0, 0, 6]}]})");
        UseContent();
        // Has to be added before LoadNow, or the load it waits for would already be over. The
        // lambdas hold `this`, so the object must stay where it was built.
        Scenes().sceneLoaded.Add([this](int) {
            player = world.Find("Player")->GetComponent<Body>();
            player->OnChangeHitPoints.Add([this](int, int) { hurtBy.push_back(player->lastAttackType); });
        });
        LoadNow("scenes/z.json");
    }
};

TEST(ZombieTemplates, EachKindWakesChasesAndHurtsThePlayerInItsOwnWay) {
    struct Case {
        const char* kind;
        DangerType cause;
    };
    const std::vector<Case> cases{
        {"fast", DangerType::EnemyFastMove},    {"heavy", DangerType::EnemyLongAttack},
        {"jumper", DangerType::EnemyJumper},    {"spitter", DangerType::Spew},
        {"thrower", DangerType::EnemyThrower},  {"lobber", DangerType::EnemyThrower},
        {"shooter", DangerType::EnemyFarAttack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BundledZombie z(c.kind);
        ASSERT_TRUE(z.Errors().empty()) << z.Errors().front();
        z.world.StepSeconds(12);
        // Fatal on failure, because the next check reads index 1.
        ASSERT_GE(z.hurtBy.size(), 2u);  // the first is the body's own first frame
        EXPECT_EQ(z.hurtBy[1], c.cause);
        EXPECT_LT(z.player->CurrentHitPoints(), 100);
        EXPECT_EQ(z.world.Find("Zombie")->GetComponent<EnemyController>()->Target(), &z.player->GetGameObject());
    }
}

}  // namespace
}  // namespace game::testing
