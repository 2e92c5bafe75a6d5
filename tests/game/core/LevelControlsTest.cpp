/*
 * Builds a level with one wave and one walking zombie, clicks the on-screen controls and checks
 * how the world reacts. WaveLevel writes the templates and the scene that refers to them before it
 * boots, and the test steps the clock between clicks because the gate takes time to move. The
 * gate's height shows whether the wave has begun, and the zombie's absence shows that a win or a
 * loss has cleared the level.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameHarness.h"

namespace game::testing {
namespace {

/// Level A of the small game with one wave behind "Gate0" and a walking zombie ("Walker") the
/// wave controller's sweep knows.
struct WaveLevel : GameHarness {
    WaveLevel() {
        folder.Write("templates/bite.json", R"({"name": "Bite", "components": [{"type": "MeleeAttack"}]})");
        folder.Write("templates/guard.json", R"({"name": "Guard", "components": [{"type": "NavMeshAgent"},
            {"type": "Body", "_hpCount": 1}, {"type": "EnemyFollower"}, {"type": "EnemyAttacker"},
            {"type": "EnemyTargetCapturing"},
            {"type": "EnemyController", "_enemyFollower": ".", "_enemyAttacker": ".", "_enemyTargetCapturing": ".",
             "_body": ".", "_defaultAttackTemplate": "templates/bite.json"}]})");
        std::string templates;
        // Nine entries naming the same guard template, with a comma before each but the first: k =
        // 0 gives an empty prefix.
        for (int k = 0; k < 9; ++k) templates += std::string(k ? ", " : "") + R"("templates/guard.json")";
        folder.Write("scenes/a.json", R"({"name": "Level A", "objects": [
            {"template": "templates/ui.json"},
            {"name": "Player", "layer": 8, "position": [0, 1, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "BossPoint"},
            {"name": "Words", "components": [{"type": "Text"}, {"type": "ScreenWords", "_positiveWords": ["Nice!"], "_textMesh": "."}]},
            {"name": "Generator", "components": [{"type": "EnemyGenerator", "_enemyTemplates": [)" + templates + R"(],
                "_spawnDelay": 0.1, "_radius": 5, "_player": "/Player", "_height": 2, "_groundLayer": 1, "_rayLayer": 4294967295}]},
            {"name": "Waves", "components": [{"type": "WaveController", "global": false, "_enemyGenerator": "/Generator",
                "_screenWords": "/Words", "_bossSpawnPoint": "/BossPoint", "_lowerOffset": 0, "_higherOffset": 3,
                "_waves": [{"zombies": [{"type": "Thrower", "count": 1}], "gates": "/Gate0", "door": "/Door0"}]}]},
            {"name": "Gate0"}, {"name": "Door0"},
            {"template": "templates/guard.json", "name": "Walker"}]})");
        Returning(0);
        Boot();
    }
    float GateY() { return world.Find("Gate0")->GetTransform().Position().y; }
};

// The start control starts the first wave (its gate rises); the win and lose controls sweep the
// zombies left away with the level.
TEST(LevelControls, StartBeginsTheWavesAndTheWinAndLoseControlsClearTheZombiesLeft) {
    for (const char* control : {"Controls/Win", "Controls/Lose"}) {
        // A fresh level for each control, since clicking one ends the level it is clicked in.
        WaveLevel h;
        h.world.StepSeconds(0.6);
        // The gate stays near 0 for 0.6 s without a click, so waves do not begin by themselves;
        // the same time after the click brings it close to the _higherOffset of 3.
        EXPECT_LT(h.GateY(), 0.1f) << control;
        h.Click("Menu/Start");
        h.world.StepSeconds(0.6);
        EXPECT_GT(h.GateY(), 2.9f) << control;
        // Checked before the click, so that the zombie's absence afterwards can only come from the
        // control.
        ASSERT_TRUE(h.world.Find("Walker")) << control;
        h.Click(control);
        h.world.Step();
        EXPECT_FALSE(h.world.Find("Walker")) << control;
    }
}

}  // namespace
}  // namespace game::testing
