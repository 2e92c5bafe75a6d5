#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "scenarios/Files.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

// A first launch: the autopilot plays the scripted tutorial stage by stage, through its three
// areas, and goes on to the first position of the level map.
TEST(TutorialScenario, AFirstLaunchWinsTheTutorialStoresTheFlagAndGoesOnToPositionZero) {
    const fs::path data = fs::temp_directory_path() / ("rotwave_tutorial_" + std::to_string(getpid()));
    fs::remove_all(data);
    std::ostringstream out, err;
    const int code = RunProgram({"play", "--content", (fs::path(ROTWAVE_SOURCE_DIR) / "content").string(), "--data-dir",
                                 data.string(), "--levels", "1", "--seed", "3", "--analytics",
                                 (data.string() + ".analytics.jsonl")},
                                out, err);
    ASSERT_EQ(code, 0) << err.str() << out.str();
    EXPECT_EQ(out.str().rfind("Tutorial: won at ", 0), 0u) << out.str();
    EXPECT_EQ(ReadFile(data / "tutor.json"), R"({"value":1})");
    EXPECT_EQ(ReadFile(data / "level.json"), R"({"value":0})");
    const std::string reports = ReadFile(data.string() + ".analytics.jsonl");
    // The tutorial has no level start of its own, so its play timer never ran.
    EXPECT_NE(reports.find(R"({"report":"level_finished","level_id":"Tutorial","result":0,"play_time":0,)"), std::string::npos)
        << reports;
    EXPECT_EQ(reports.find(R"("level_start","level_id":"Tutorial")"), std::string::npos) << reports;
    fs::remove_all(data);
    fs::remove(data.string() + ".analytics.jsonl");
}

}  // namespace
}  // namespace app::testing
