/*
 * Plays whole levels and judges them by what they leave behind: printed text in one test, the
 * analytics file in the other. Each test builds its own OneLevelGame, calls Play with command-line
 * style arguments and a string for the output, then searches for exact fragments. Rewording a
 * message or reordering the JSON keys therefore breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenarios/Files.h"
#include "scenarios/OneLevelGame.h"

namespace app::testing {
namespace {

// The dressed arena's leapers and spitters may scratch the player; its spikes, saws and slime
// are waited for and walked round, so the level is won at the first try.
TEST(WorldScenario, TheAutopilotWinsTheDressedArenaAtTheFirstTry) {
    OneLevelGame game("arena", "scenes/world_arena.json");
    std::string out;
    ASSERT_EQ(game.Play({"--seed", "3"}, out), 0) << out;
    EXPECT_NE(out.find("Spike Yard: won"), std::string::npos) << out;
    // A win could also come after a defeat, so the absence of any ": lost" is what proves the
    // first try.
    EXPECT_EQ(out.find(": lost"), std::string::npos) << out;
}

TEST(WorldScenario, APlayerKilledBySpikesIsReportedAsKilledBySpikes) {
    OneLevelGame game("pit", "scenes/spike_pit.json");
    // The scene has to be written before Play. The floor's top lies at y = -0.25 + 0.25 = 0, where
    // the pit's trigger box begins, reaching 3 units each way from the origin.
    game.Write("content/scenes/spike_pit.json", R"({"name": "Spike Pit", "objects": [
        {"template": "templates/level_ui.json"},
        {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "_size": [20, 0.5, 20]}, {"type": "NavigationArea"}]},
        {"name": "Pit", "layer": "Trigger", "components": [{"type": "BoxCollider", "_size": [6, 1, 6], "_center": [0, 0.5, 0], "_isTrigger": true},
            {"type": "Spikes", "_playerLayer": ["Player"], "_spikes": "Mesh", "_appearDelay": 0.1, "_appearDuration": 0.1,
             "_hideDelay": 1000, "_attackDelay": 0.02}], "children": [{"name": "Mesh"}]},
        {"template": "templates/player.json", "components": [
            {"type": "JoystickMovement", "_joystick": "/LevelUI/Controls/Joystick"},
            {"type": "JoystickRotation", "_joystick": "/LevelUI/Controls/Joystick"}]},
        {"template": "templates/camera_rig.json", "components": [{"type": "Follower", "target": "/Player"}, {"type": "CameraMotion", "_player": "/Player"}]}]})");
    std::string out;
    // The return value is not checked, because this run is judged by its reports alone.
    game.Play({"--max-seconds", "15"}, out);
    const std::string reports = ReadFile(game / "analytics.jsonl");
    // The fragment stops after the play_time key, which leaves the measured time free to vary.
    EXPECT_NE(reports.find(R"("level_id":"Spike Pit","result":1,"play_time")"), std::string::npos) << reports;
    EXPECT_NE(reports.find(R"("reason":"killed","enemy":"Spikes")"), std::string::npos) << reports;
}

}  // namespace
}  // namespace app::testing
