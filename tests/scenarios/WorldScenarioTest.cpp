#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "scenarios/Files.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }

// A copy of the bundled content whose level map plays only `scene` (appended to the scene list),
// with a data folder of a returning player; removed at the end.
class OneLevelGame {
public:
    OneLevelGame(const std::string& name, const std::string& scene) : _dir(fs::temp_directory_path() / ("rotwave_world_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(_dir);
        fs::create_directories(_dir / "data");
        fs::copy(fs::path(ROTWAVE_SOURCE_DIR) / "content", _dir / "content", fs::copy_options::recursive);
        std::string game = ReadFile(_dir / "content/game.json");
        const std::size_t list = game.find("\"scenes\"");
        const std::size_t close = game.find(']', list);
        int count = 0;
        for (std::size_t at = game.find(".json", list); at < close; at = game.find(".json", at + 1)) ++count;
        game.insert(close, ", \"" + scene + "\"");
        Write(_dir / "content/game.json", game);
        // Every position of the map (one per scene) plays the new scene.
        std::string map;
        for (int i = 0; i <= count; ++i) map += (i ? ", " : "") + std::to_string(count);
        std::string boot = ReadFile(_dir / "content/scenes/boot.json");
        const std::size_t from = boot.find("\"_levelMap\": [");
        const std::size_t to = boot.find(']', from);
        boot.replace(from, to + 1 - from, "\"_levelMap\": [" + map + "]");
        Write(_dir / "content/scenes/boot.json", boot);
        Write(_dir / "data/tutor.json", R"({"value":1})");
    }
    ~OneLevelGame() { fs::remove_all(_dir); }
    fs::path operator/(const std::string& rel) const { return _dir / rel; }

    int Play(std::vector<std::string> extra, std::string& out) {
        std::vector<std::string> args{"play", "--content", (_dir / "content").string(), "--data-dir", (_dir / "data").string(),
                                      "--levels", "1", "--analytics", (_dir / "analytics.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream o, e;
        const int code = RunProgram(args, o, e);
        out = o.str() + e.str();
        return code;
    }

private:
    fs::path _dir;
};

TEST(WorldScenario, TheAutopilotWinsTheDressedArenaUnhurtByItsHazards) {
    OneLevelGame game("arena", "scenes/world_arena.json");
    std::string out;
    ASSERT_EQ(game.Play({"--seed", "3"}, out), 0) << out;
    EXPECT_NE(out.find("World Arena: won"), std::string::npos) << out;
    EXPECT_NE(out.find("100/100 HP"), std::string::npos) << "it waited for the spikes and the slime: " << out;
}

TEST(WorldScenario, APlayerKilledBySpikesIsReportedAsKilledBySpikes) {
    OneLevelGame game("pit", "scenes/spike_pit.json");
    Write(game / "content/scenes/spike_pit.json", R"({"name": "Spike Pit", "objects": [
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
    game.Play({"--max-seconds", "15"}, out);
    const std::string reports = ReadFile(game / "analytics.jsonl");
    EXPECT_NE(reports.find(R"("level_id":"Spike Pit","result":1,"play_time")"), std::string::npos) << reports;
    EXPECT_NE(reports.find(R"("reason":"killed","enemy":"Spikes")"), std::string::npos) << reports;
}

}  // namespace
}  // namespace app::testing
