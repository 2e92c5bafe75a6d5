/*
 * Plays the ride level from its place in the level map, once to a win and once to a loss. Both
 * tests start from a RideData folder that makes the program resume at that level, then judge the
 * run by its exit code and by what it wrote: the console summary and analytics file for the win,
 * the trace for the loss.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "scenarios/Files.h"
#include "scenarios/LevelMap.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(ROTWAVE_SOURCE_DIR) / "content";

// A returning player's data folder whose stored position is the ride level; removed at the end.
struct RideData {
    explicit RideData(const std::string& name) : path(fs::temp_directory_path() / ("rotwave_ride_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
        std::ofstream(path / "tutor.json") << R"({"value":1})";
        // The position is looked up from the scene's path, so the tests keep working when the
        // level moves within the map. The temporary stream closes at the end of the statement, so
        // the file is complete before the program reads it.
        std::ofstream(path / "level.json") << "{\"value\":" << LevelPosition("scenes/ride.json") << "}";
    }
    ~RideData() { fs::remove_all(path); }
    fs::path path;
};

TEST(RideScenario, PlayWinsTheRideLevelFromItsPlaceInTheLevelMap) {
    RideData data("play");
    std::ostringstream out, err;
    const int code = RunProgram({"play", "--content", kContent.string(), "--data-dir", data.path.string(), "--levels", "1",
                                 "--analytics", (data.path / "analytics.jsonl").string()},
                                out, err);
    ASSERT_EQ(code, 0) << err.str() << out.str();
    // rfind with start 0 can match only at the beginning, so this demands that the output opens
    // with the level's result.
    EXPECT_EQ(out.str().rfind("Getaway: won at ", 0), 0u) << out.str();
    EXPECT_NE(ReadFile(data.path / "analytics.jsonl").find(R"("report":"level_finished","level_id":"Getaway","result":0)"),
              std::string::npos);
}

// Walking straight up the level wins its waves and reaches the car; on the ride the slider is
// pushed fully to one side, so the runners come on unshot.
TEST(RideScenario, ARideAimedAsideIsLostOnTheCarAndTheLevelReloadsTwoSecondsLater) {
    RideData data("lose");
    std::ofstream(data.path / "input.json") << R"({"events": [
        {"time": 1.0, "kind": "click", "path": "/LevelUI/Menu/StartButton"},
        {"time": 1.2, "kind": "joystick", "direction": [0, 1]},
        {"time": 25, "kind": "slider", "path": "/LevelUI/RideControls/Aim", "value": 1}]})";
    std::ostringstream out, err;
    const int code = RunProgram({"run", "boot", "--content", kContent.string(), "--data-dir", data.path.string(), "--input",
                                 (data.path / "input.json").string(), "--seconds", "120", "--trace",
                                 (data.path / "trace.jsonl").string()},
                                out, err);
    // A lost level does not make `run` fail; the loss has to be read from the trace.
    ASSERT_EQ(code, 0) << err.str();
    const std::string trace = ReadFile(data.path / "trace.jsonl");
    std::smatch lost;
    // `[^}]*` cannot cross a closing brace, which keeps the enemy inside the same report as the
    // lost result. Group 1 captures the time of that event.
    ASSERT_TRUE(std::regex_search(trace, lost, std::regex(R"re("time":([0-9.]+),"event":"analytics","data":\{"report":"level_finished","level_id":"Getaway","result":1,[^}]*"enemy":"OnCar")re")))
        << trace;
    std::smatch reload;
    // The search goes on behind the loss, because the level's first load would match the same
    // pattern. The text needs a name of its own: regex_search refuses a temporary string when it
    // fills match results that point into it.
    const std::string after = lost.suffix();
    ASSERT_TRUE(std::regex_search(after, reload, std::regex(R"re("time":([0-9.]+),"event":"sceneLoaded","scene":"Getaway")re")));
    // A loss at 40.5 s accepts a reload between about 42.4 and 42.6 s.
    EXPECT_NEAR(std::stod(reload[1]) - std::stod(lost[1]), 2.0, 0.1);
}

}  // namespace
}  // namespace app::testing
