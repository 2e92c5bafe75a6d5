#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/BundledContent.h"
#include "game/combat/Body.h"
#include "game/squad/Ally.h"
#include "game/squad/SquadMember.h"
#include "host/content/ContentHarness.h"
#include "host/core/Transform.h"

namespace game::testing {
namespace {

// The bundled templates and layer plan with a scene of our own: a floor, the player (a body with
// a trigger on the player layer), an ally of the bundled template with no guards, and a bundled
// chaser running at the player from 9 units beyond the ally.
struct BundledSquad : host::testing::ContentHarness {
    BundledSquad() {
        const std::filesystem::path source = std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content";
        for (const char* dir : {"templates", "materials", "guns"}) {
            std::filesystem::copy(source / dir, folder.Dir() / dir, std::filesystem::copy_options::recursive);
        }
        std::string game = BundledFile("game.json");
        const std::size_t list = game.find("\"scenes\"");
        game.replace(list, game.find(']', list) + 1 - list, R"("scenes": ["scenes/s.json"])");
        folder.Write("game.json", game);
        folder.Write("scenes/s.json", R"({"objects": [
            {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "_size": [40, 0.5, 40]}, {"type": "NavigationArea"}]},
            {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0, -2], "components": [
                {"type": "Body", "_hpCount": 100},
                {"type": "CapsuleCollider", "_isTrigger": true, "_radius": 0.5, "_height": 2, "_center": [0, 1, 0]}]},
            {"template": "templates/ally.json", "components": [{"type": "SquadMember", "_target": "/Player"}]},
            {"template": "templates/zombies/chaser.json", "position": [0, 0, 9], "components": [{"type": "AIEnemy", "_target": "/Player"}]}]})");
        UseContent();
        LoadNow("scenes/s.json");
        for (const auto& e : Errors()) ADD_FAILURE() << e;
    }
    /// The chaser's model, left lying as a root object.
    bool Corpse() {
        for (const auto& o : world.Objects()) {
            if (o->Name() == "Model" && !o->GetTransform().Parent() && !o->IsDestroying()) return true;
        }
        return false;
    }
};

TEST(SquadTemplates, AJoinedAllyKillsAChaserOnItsOwnAndTheCorpseShrinksAway) {
    BundledSquad s;
    ASSERT_TRUE(s.world.Find("Chaser"));
    EXPECT_TRUE(s.Find<SquadMember>("Ally").Recruted());
    for (int frame = 0; frame < 180 && s.world.Find("Chaser"); ++frame) s.world.Step();
    EXPECT_FALSE(s.world.Find("Chaser"));
    EXPECT_EQ(s.Find<Body>("Player").CurrentHitPoints(), 100) << "killed before it could bite";
    ASSERT_TRUE(s.Corpse()) << "the ragdoll stays a moment";
    s.world.StepSeconds(1.5);
    EXPECT_FALSE(s.Corpse());
}

}  // namespace
}  // namespace game::testing
