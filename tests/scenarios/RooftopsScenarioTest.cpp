#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/ObjectPath.h"
#include "app/SceneRun.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "app/Program.h"
#include "scenarios/ChoiceTimeline.h"
#include "scenarios/Files.h"
#include "scenarios/LevelMap.h"

namespace app::testing {
namespace {

// The start press, then the stick held up the roof into the stretch's entry.
constexpr const char* kLead = R"({"time": 1.0, "kind": "click", "path": "/LevelUI/Menu/StartButton"},
    {"time": 1.2, "kind": "joystick", "direction": [0, 1]})";

// The hazards' far edges along the roof (z): the gap, the low bar, the rock row.
constexpr float kGapEnd = 11;

// A returning player's data folder whose stored position is Rooftops, with the run's files
// beside it; removed at the end.
struct RooftopsData {
    explicit RooftopsData(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("rotwave_rooftops_" + name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "data");
        std::ofstream(path / "data/tutor.json") << R"({"value":1})";
        std::ofstream(path / "data/level.json") << "{\"value\":" << LevelPosition("scenes/rooftops.json") << "}";
    }
    ~RooftopsData() { std::filesystem::remove_all(path); }
    std::filesystem::path operator/(const std::string& rel) const { return path / rel; }
    std::filesystem::path path;
};

RunOptions Options(const RooftopsData& data, double seconds) {
    RunOptions options;
    options.scene = "boot";
    options.contentDir = (std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content").string();
    options.dataDir = (data / "data").string();
    options.inputFile = (data / "input.json").string();
    options.traceFile = (data / "trace.jsonl").string();
    options.analyticsFile = (data / "analytics.jsonl").string();
    options.seconds = seconds;
    return options;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The autopilot wins the level from its place in the map on most seeds (the level itself draws
// nothing at random).
TEST(RooftopsScenario, PlayWinsRooftopsFromItsPlaceInTheLevelMap) {
    ASSERT_GE(LevelPosition("scenes/rooftops.json"), 0);
    int wins = 0;
    std::string lost;
    for (int seed = 1; seed <= 20; ++seed) {
        RooftopsData data("play");
        std::ostringstream out, err;
        const int code = RunProgram({"play", "--data-dir", (data / "data").string(), "--levels", "1", "--seed", std::to_string(seed),
                                     "--content", (std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content").string()},
                                    out, err);
        if (code == 0 && out.str().rfind("Rooftops: won at ", 0) == 0) {
            ++wins;
        } else {
            lost += "seed " + std::to_string(seed) + ": " + out.str() + err.str();
        }
    }
    EXPECT_GE(wins, 17) << lost;
}

// The countdown is 3 real seconds; each answer is pressed within its first or within its last one.
TEST(RooftopsScenario, TheRightButtonEarlyOrLateInEachCountdownClearsEveryHazard) {
    for (const double at : {0.25, 2.75}) {
        RooftopsData game("press");
        const RunOptions options = Options(game, 40);
        const std::string timeline =
            ChoiceTimeline(options, kLead, {{"Jump", at}, {"Slide", at}, {"Explosion", at}});
        ASSERT_EQ(Count(timeline, "\"click\""), 4) << "every choice opened: " << timeline;
        std::ostringstream out, err;
        SceneRun run(options, out, err);
        run.Run();
        const std::string reports = ReadFile(game / "analytics.jsonl");
        EXPECT_NE(reports.find(R"("report":"level_finished","level_id":"Rooftops","result":0)"), std::string::npos)
            << "pressed " << at << " s in: " << reports;
        // Won on the first run: the level was not loaded again before its result.
        const std::string trace = ReadFile(game / "trace.jsonl");
        const std::string untilWon = trace.substr(0, trace.find(R"("report":"level_finished")"));
        EXPECT_EQ(Count(untilWon, R"("event":"sceneLoaded","scene":"Rooftops")"), 1) << "the runner died on the way, pressing " << at << " s in";
    }
}

TEST(RooftopsScenario, PressingNothingDiesAtTheGapAndRestartsTheLevelOnce) {
    RooftopsData game("idle");
    std::ofstream(game / "input.json") << "{\"events\": [" << kLead << "]}";
    const RunOptions options = Options(game, 30);
    std::ostringstream out, err;
    SceneRun run(options, out, err);
    float farthest = -1e9f;
    int loads = 0;
    run.onFrame = [&](host::World& world) {
        const host::GameObject* player = ObjectPath::Find(world, "/Player");
        // Boot, then the level's first run.
        if (player && loads <= 2) farthest = std::max(farthest, player->GetTransform().Position().z);
        return true;
    };
    run.onReady = [&](host::World& world) {
        world.Get<host::SceneManager>().sceneLoaded.Add([&](int) { ++loads; });
    };
    run.Run();
    const std::string trace = ReadFile(game / "trace.jsonl");
    EXPECT_EQ(Count(trace, R"("event":"sceneLoaded","scene":"Rooftops")"), 2) << trace.substr(0, 2000);
    EXPECT_LT(farthest, kGapEnd) << "the runner got past the gap";
    EXPECT_EQ(Count(ReadFile(game / "analytics.jsonl"), R"("report":"level_finished")"), 0)
        << "a runner's death restarts the level without a result";
}

}  // namespace
}  // namespace app::testing
