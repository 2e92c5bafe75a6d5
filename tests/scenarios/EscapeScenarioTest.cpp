/*
 * Runs the `play` command for one level from a prepared data folder, then checks the outcome in
 * three places: the printed summary, the analytics file and the stored level position.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "scenarios/Files.h"
#include "scenarios/LevelMap.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

TEST(EscapeScenario, TheAutopilotWalksOutToTheCarAndTheCutSceneWinsTheLevel) {
    const fs::path data = fs::temp_directory_path() / ("rotwave_escape_" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    // A stored 1 marks the tutorial as done, so play starts at the position in level.json.
    std::ofstream(data / "tutor.json") << R"({"value":1})";
    std::ofstream(data / "level.json") << "{\"value\":" << LevelPosition("scenes/escape.json") << "}";
    std::ostringstream out, err;
    const int code = RunProgram({"play", "--content", (fs::path(ROTWAVE_SOURCE_DIR) / "content").string(), "--data-dir",
                                 data.string(), "--levels", "1", "--analytics", (data / "analytics.jsonl").string()},
                                out, err);
    // A failure here leaves the test at once and keeps the folder; the remove_all at the top
    // clears leftovers under the same process id.
    ASSERT_EQ(code, 0) << err.str() << out.str();
    const std::string played = out.str();
    // Searching backwards from position 0 can match only at the very start of the output.
    EXPECT_EQ(played.rfind("Escape: won at ", 0), 0u) << played;
    EXPECT_NE(played.find("no player"), std::string::npos) << "the player is gone once the cut scene starts";
    EXPECT_NE(ReadFile(data / "analytics.jsonl").find(R"("report":"level_finished","level_id":"Escape","result":0)"),
              std::string::npos);
    EXPECT_EQ(ReadFile(data / "level.json"), R"({"value":0})");  // the closing level is last: the map starts again
    fs::remove_all(data);
}

}  // namespace
}  // namespace app::testing
