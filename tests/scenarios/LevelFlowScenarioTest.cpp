#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace app::testing {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The bundled game from its boot scene on a first launch, pressed through as a person would:
// the tutorial, the training ground, a lose control in level 1 (back one level), two more wins,
// then the bonus level.
TEST(LevelFlowScenario, TheBundledGameFollowsItsLevelMapThroughStartWinAndLoseControls) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rotwave_level_flow_scenario_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string source = ROTWAVE_SOURCE_DIR;
    std::ostringstream out, err;
    const int code = RunProgram({"run", "boot", "--content", source + "/content", "--seconds", "20", "--data-dir",
                                 (dir / "data").string(), "--analytics", (dir / "analytics.jsonl").string(), "--input",
                                 source + "/tests/scenarios/data/level_flow_input.json"},
                                out, err);
    ASSERT_EQ(code, 0) << err.str();
    const std::vector<std::string> expected{
        R"({"report":"level_finished","level_id":"Tutorial","result":0,"play_time":0,"reason":"finished","enemy":"None","game_type":"normal"})",
        R"({"report":"level_start","level_id":"Training Ground","fps_measuring":true,"skin":"","game_type":"normal"})",
        R"({"report":"level_finished","level_id":"Training Ground","result":0,"play_time":1,"reason":"finished","enemy":"None","game_type":"normal"})",
        R"({"report":"level_start","level_id":"Level 1","fps_measuring":true,"skin":"","game_type":"normal"})",
        R"({"report":"level_finished","level_id":"Level 1","result":1,"play_time":0,"reason":"killed","enemy":"EnemyFastMove","game_type":"normal"})",
        R"({"report":"level_start","level_id":"Training Ground","fps_measuring":true,"skin":"","game_type":"normal"})",
        R"({"report":"level_finished","level_id":"Training Ground","result":0,"play_time":0,"reason":"finished","enemy":"None","game_type":"normal"})",
        R"({"report":"level_start","level_id":"Level 1","fps_measuring":true,"skin":"","game_type":"normal"})",
        R"({"report":"level_finished","level_id":"Level 1","result":0,"play_time":0,"reason":"finished","enemy":"None","game_type":"normal"})",
        R"({"report":"level_start","level_id":"Bonus Level","fps_measuring":true,"skin":"","game_type":"bonus"})",
    };
    EXPECT_EQ(LinesOf(ReadFile(dir / "analytics.jsonl")), expected);
    // After the bonus win the game moved on to position 3 and stored it.
    EXPECT_EQ(ReadFile(dir / "data/level.json"), R"({"value":3})");
    EXPECT_EQ(ReadFile(dir / "data/tutor.json"), R"({"value":1})");
    EXPECT_EQ(ReadFile(dir / "data/money.json"), R"({"value":0})");
    std::filesystem::remove_all(dir);
}

TEST(LevelFlowScenario, TheGameLogShowsOnlyWithTheLogSwitch) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rotwave_level_flow_log_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::string source = ROTWAVE_SOURCE_DIR;
    for (bool withLog : {false, true}) {
        std::vector<std::string> args{"run", "boot", "--content", source + "/content", "--seconds", "5",
                                      "--data-dir", (dir / "data").string(), "--input",
                                      source + "/tests/scenarios/data/level_flow_input.json"};
        if (withLog) args.push_back("--log");
        std::ostringstream out, err;
        ASSERT_EQ(RunProgram(args, out, err), 0) << err.str();
        // The tutorial's win moves on with NextLevel, which logs the finished scene in black;
        // off a terminal the line reads without its colour tags.
        const bool shown = ("\n" + err.str()).find("\nTutorial\n") != std::string::npos;
        EXPECT_EQ(shown, withLog) << err.str();
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

TEST(LevelFlowScenario, ASceneCanBeRunByTheNamePlayersSee) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rotwave_run_by_name_" + std::to_string(getpid()));
    std::ostringstream out, err;
    const std::string content = std::string(ROTWAVE_SOURCE_DIR) + "/content";
    EXPECT_EQ(RunProgram({"run", "Training Ground", "--content", content, "--frames", "1", "--data-dir", dir.string()}, out, err), 0)
        << err.str();
    EXPECT_EQ(out.str().rfind("ran scenes/training_ground.json for 1 frames", 0), 0u) << out.str();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

// The bundled content with its boot scene's level map and tutorial scene replaced.
std::filesystem::path ContentWithLevelMap(const std::string& name, const std::string& map, int tutorial) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("rotwave_level_map_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(fs::path(ROTWAVE_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
    std::ofstream(dir / "scenes/boot.json", std::ios::trunc) << R"({"name": "Boot", "objects": [{"name": "Managers", "components": [
        {"type": "GameManager"},
        {"type": "LevelManager", "_levelMap": )" << map << R"(, "_bonusLevelMap": [5], "_tutorialLevelIndex": )" << tutorial
                                                             << R"(}]}]})";
    return dir;
}

TEST(LevelFlowScenario, CheckRefusesALevelMapTheSequencerCannotFollow) {
    struct Row {
        const char* name;
        const char* map;
        int tutorial;
        std::vector<std::string> errors;  // after "<file>: /objects/0/components/1/"
    };
    const std::vector<Row> rows{
        {"short", "[2, 3]", 1,
         {"_levelMap: 2 entries for 7 scenes: positions wrap on the scene count, so every position 0-6 needs an entry"}},
        {"missing_scene", "[2, 3, 5, 4, 2, 3, 7]", 1, {"_levelMap/6: no scene 7 in the scene list (game.json lists scenes 0-6)"}},
        {"negative_scene", "[-1, 3, 5, 4, 2, 3, 6]", 1, {"_levelMap/0: no scene -1 in the scene list (game.json lists scenes 0-6)"}},
        {"missing_tutorial", "[2, 3, 5, 4, 2, 3, 6]", 7,
         {"_tutorialLevelIndex: no scene 7 in the scene list (game.json lists scenes 0-6)"}},
        {"longer_than_the_list", "[2, 3, 5, 4, 2, 3, 6, 4]", 1, {}},
    };
    for (const Row& row : rows) {
        const std::filesystem::path dir = ContentWithLevelMap(row.name, row.map, row.tutorial);
        std::ostringstream out, err;
        const int code = RunProgram({"check", dir.string()}, out, err);
        std::vector<std::string> expected;
        for (const std::string& e : row.errors) expected.push_back((dir / "scenes/boot.json").string() + ": /objects/0/components/1/" + e);
        EXPECT_EQ(LinesOf(err.str()), expected) << row.name;
        EXPECT_EQ(code, expected.empty() ? kExitOk : kExitContentErrors) << row.name;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace app::testing
