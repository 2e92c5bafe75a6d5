#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "scenarios/Files.h"
#include "scenarios/LevelMap.h"

namespace app::testing {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The bundled game from its boot scene on a first launch, pressed through as a person would
// with the test's WIN and LOSE buttons: the tutorial, the first level, a lose control in the
// second (back one level), three more wins, then the bonus level's win. The map starts with
// three arenas and the bonus level; the rest of its positions replay the first.
TEST(LevelFlowScenario, TheBundledGameFollowsItsLevelMapThroughStartWinAndLoseControls) {
    const LevelMap bundled = LevelMap::Bundled();
    const std::vector<std::string> levels{"scenes/back_alley.json", "scenes/loading_dock.json", "scenes/world_arena.json",
                                          "scenes/bonus_level.json"};
    std::string list = "[";
    for (std::size_t p = 0; p < bundled.scenes.size(); ++p) {
        list += (p ? ", " : "") + std::to_string(bundled.Scene(levels[p < levels.size() ? p : 0]));
    }
    const FixtureContent content("level_flow");
    content.SetLevelMap(list + "]");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rotwave_level_flow_scenario_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string source = ROTWAVE_SOURCE_DIR;
    std::ostringstream out, err;
    const int code = RunProgram({"run", "boot", "--content", content.String(), "--seconds", "23", "--data-dir",
                                 (dir / "data").string(), "--analytics", (dir / "analytics.jsonl").string(), "--input",
                                 source + "/tests/scenarios/data/level_flow_input.json"},
                                out, err);
    ASSERT_EQ(code, 0) << err.str();
    auto name = [&](std::size_t position) { return LevelMap::NameOf(levels[position]); };
    auto started = [&](std::size_t position, const char* type = "normal") {
        return R"({"report":"level_start","level_id":")" + name(position) + R"(","fps_measuring":true,"skin":"","game_type":")" + type +
               "\"}";
    };
    auto won = [&](std::size_t position, int seconds) {
        return R"({"report":"level_finished","level_id":")" + name(position) + R"(","result":0,"play_time":)" + std::to_string(seconds) +
               R"(,"reason":"finished","enemy":"None","game_type":"normal"})";
    };
    const std::vector<std::string> expected{
        R"({"report":"level_finished","level_id":"Tutorial","result":0,"play_time":0,"reason":"finished","enemy":"None","game_type":"normal"})",
        started(0),
        won(0, 1),
        started(1),
        R"({"report":"level_finished","level_id":")" + name(1) +
            R"(","result":1,"play_time":0,"reason":"killed","enemy":"EnemyFastMove","game_type":"normal"})",
        started(0),
        won(0, 0),
        started(1),
        won(1, 0),
        started(2),
        won(2, 0),
        started(3, "bonus"),
    };
    EXPECT_EQ(LinesOf(ReadFile(dir / "analytics.jsonl")), expected);
    // After the bonus win the game moved on to position 4 and stored it.
    EXPECT_EQ(ReadFile(dir / "data/level.json"), R"({"value":4})");
    EXPECT_EQ(ReadFile(dir / "data/tutor.json"), R"({"value":1})");
    EXPECT_EQ(ReadFile(dir / "data/money.json"), R"({"value":0})");
    std::filesystem::remove_all(dir);
}

TEST(LevelFlowScenario, TheGameLogShowsOnlyWithTheLogSwitch) {
    const FixtureContent content("level_flow_log");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rotwave_level_flow_log_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::string source = ROTWAVE_SOURCE_DIR;
    for (bool withLog : {false, true}) {
        std::vector<std::string> args{"run", "boot", "--content", content.String(), "--seconds", "5",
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
    EXPECT_EQ(RunProgram({"run", "Back Alley", "--content", content, "--frames", "1", "--data-dir", dir.string()}, out, err), 0)
        << err.str();
    EXPECT_EQ(out.str().rfind("ran scenes/back_alley.json for 1 frames", 0), 0u) << out.str();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

// The bundled content with its boot scene's level map, bonus entries and tutorial scene replaced,
// and, when `stray` is given, one more scene holding those components.
std::filesystem::path ContentWithLevelMap(const std::string& name, const std::string& map, const std::string& bonus, int tutorial,
                                          const std::string& stray) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("rotwave_level_map_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(fs::path(ROTWAVE_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
    std::ofstream(dir / "scenes/boot.json", std::ios::trunc) << R"({"name": "Boot", "objects": [{"name": "Managers", "components": [
        {"type": "GameManager"},
        {"type": "LevelManager", "_levelMap": )" << map << R"(, "_bonusLevelMap": )" << bonus << R"(, "_tutorialLevelIndex": )"
                                                             << tutorial << R"(}]}]})";
    if (!stray.empty()) {
        std::ofstream(dir / "scenes/stray.json") << R"({"name": "Stray", "objects": [{"name": "Managers", "components": [)" << stray
                                                 << "]}]}";
    }
    return dir;
}

// Maps and managers the level sequencer cannot follow, each refused with its file, pointer and
// reason; the bundled scene list's length n is read, so the table follows the content.
TEST(LevelFlowScenario, CheckRefusesALevelMapOrManagerTheSequencerCannotFollow) {
    struct Row {
        const char* name;
        std::string map;
        std::string bonus;
        int tutorial;
        std::string stray;                // components of one more scene
        std::vector<std::string> errors;  // "<file>: <pointer>: <message>", file relative to the folder
    };
    std::ifstream game(std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content/game.json");
    const std::string list((std::istreambuf_iterator<char>(game)), std::istreambuf_iterator<char>());
    int n = 0;
    for (std::size_t at = list.find("\"scenes/"); at != std::string::npos && at < list.find(']'); at = list.find("\"scenes/", at + 1)) ++n;
    ASSERT_GE(n, 7);
    const std::string count = std::to_string(n), last = std::to_string(n - 1);
    // A map of n entries (n + extra), its first and last entries given, scene 3 between.
    auto map = [n](const std::string& first, const std::string& lastEntry, int extra = 0) {
        std::string m = "[" + first;
        for (int i = 1; i < n - 1 + extra; ++i) m += ", 3";
        return m + ", " + lastEntry + "]";
    };
    const std::string scenes = "(game.json lists scenes 0-" + last + ")";
    const std::string manager = "scenes/boot.json: /objects/0/components/1/";
    const std::string squad = "SquadController is global but the first scene holds no global SquadController: it would survive "
                              "into the next level (a manager of one scene is \"global\": false)";
    const std::vector<Row> rows{
        {"short", "[2, 3]", "[3]", 1, "",
         {manager + "_levelMap: 2 entries for " + count + " scenes: positions wrap on the scene count, so every position 0-" + last +
          " needs an entry"}},
        {"missing_scene", map("2", count), "[3]", 1, "", {manager + "_levelMap/" + last + ": no scene " + count + " in the scene list " + scenes}},
        {"negative_scene", map("-1", "6"), "[3]", 1, "", {manager + "_levelMap/0: no scene -1 in the scene list " + scenes}},
        {"missing_tutorial", map("2", "6"), "[3]", n, "", {manager + "_tutorialLevelIndex: no scene " + count + " in the scene list " + scenes}},
        {"tutorial_in_the_map", map("2", "1"), "[3]", 1, "",
         {manager + "_levelMap/" + last + ": scene 1 is the tutorial (_tutorialLevelIndex), which a first launch plays once before "
                                          "the map: it has no position of its own"}},
        {"bonus_off_the_map", map("2", "4"), "[3, 5]", 1, "",
         {manager + "_bonusLevelMap/1: scene 5 is at no position of the _levelMap, so it is never played"}},
        {"global_manager_later", map("2", "4"), "[3]", 1, R"({"type": "SquadController"})",
         {"scenes/stray.json: /objects/0/components/0/global: " + squad}},
        {"global_manager_of_the_first_scene", map("2", "4"), "[3]", 1, R"({"type": "GameManager"})", {}},
        {"manager_of_one_scene", map("2", "4"), "[3]", 1, R"({"type": "SquadController", "global": false})", {}},
        {"longer_than_the_list", map("2", "4", 1), "[3]", 1, "", {}},
    };
    for (const Row& row : rows) {
        const std::filesystem::path dir = ContentWithLevelMap(row.name, row.map, row.bonus, row.tutorial, row.stray);
        std::ostringstream out, err;
        const int code = RunProgram({"check", dir.string()}, out, err);
        std::vector<std::string> expected;
        for (const std::string& e : row.errors) expected.push_back((dir / e).string());
        EXPECT_EQ(LinesOf(err.str()), expected) << row.name;
        EXPECT_EQ(code, expected.empty() ? kExitOk : kExitContentErrors) << row.name;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace app::testing
