#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/CombatGoals.h"
#include "host/content/ContentHarness.h"
#include "host/core/Time.h"

namespace app::testing {
namespace {

// A player at the origin, an enemy 5 ahead and a shown target marker on it: the shooter is at it.
struct Fight : host::testing::ContentHarness {
    Fight() {
        folder.Write("scenes/fight.json", R"({"objects": [
            {"name": "Zombie", "tag": "Enemy", "position": [0, 0, 5]},
            {"name": "Marker", "tag": "TargetMarker", "position": [0, 0, 5]}]})");
        LoadNow("scenes/fight.json");
        if (!Errors().empty()) throw std::runtime_error(Errors().front());
    }
};

// Frame by frame for 10 s: "h" while holding, "w" while walking at the enemy, one letter a second.
TEST(CombatGoals, AHoldWhereNeitherSideMovesBreaksIntoAWalkAtTheEnemyAndThenHoldsAgain) {
    const struct {
        const char* what;
        bool enemyMoves;
        const char* seconds;
    } cases[] = {
        {"a stand-off", false, "hhhhhhwhhh"},
        {"an enemy on the move is held at", true, "hhhhhhhhhh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fight f;
        CombatGoals goals;
        host::GameObject* zombie = f.world.Find("Zombie");
        std::string seen;
        for (int frame = 0; frame < 600; ++frame) {
            if (c.enemyMoves) zombie->GetTransform().SetPosition({0.5f * static_cast<float>(frame % 2), 0, 5});
            bool hold = false;
            host::GameObject* goal = goals.Next(f.world, {0, 0, 0}, hold);
            if (frame % 60 == 30) seen += hold ? (goal ? '?' : 'h') : (goal == zombie ? 'w' : '-');
            f.world.Step();
        }
        EXPECT_EQ(seen, c.seconds);
    }
}

}  // namespace
}  // namespace app::testing
