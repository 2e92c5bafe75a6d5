#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

struct Played {
    int code;
    std::vector<std::string> lines;
    std::string err;
};

// `rotwave play` on the bundled game with a fresh data folder (holding `tutorDone` if given).
Played Play(const std::string& name, std::vector<std::string> extra, bool tutorDone) {
    const fs::path data = fs::temp_directory_path() / ("rotwave_play_" + name);
    fs::remove_all(data);
    fs::create_directories(data);
    if (tutorDone) std::ofstream(data / "tutor.json") << R"({"value":1})";
    std::vector<std::string> args{"play", "--content", std::string(ROTWAVE_SOURCE_DIR) + "/content", "--data-dir", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    const int code = RunProgram(args, out, err);
    fs::remove_all(data);
    Played p{code, {}, err.str()};
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) p.lines.push_back(line);
    return p;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(PlayScenario, TheAutopilotWalksTheTrainingGroundToItsFinishLine) {
    const Played p = Play("training", {"--levels", "1"}, true);
    ASSERT_EQ(p.code, 0) << p.err;
    ASSERT_EQ(p.lines.size(), 3u);
    EXPECT_TRUE(StartsWith(p.lines[0], "Training Ground: won at ")) << p.lines[0];
    EXPECT_NE(p.lines[0].find("100/100 HP, 0 coins"), std::string::npos) << p.lines[0];
    EXPECT_TRUE(StartsWith(p.lines.back(), "won 1 of 1 levels in ")) << p.lines.back();
    EXPECT_NE(p.lines.back().find(" s of game time"), std::string::npos);
}

TEST(PlayScenario, AFirstLaunchPlaysTheTutorialThenTheLevelMap) {
    const Played p = Play("fresh", {"--levels", "3"}, false);
    ASSERT_EQ(p.code, 0) << p.err;
    ASSERT_GE(p.lines.size(), 3u);
    EXPECT_TRUE(StartsWith(p.lines[0], "Tutorial: won")) << p.lines[0];
    EXPECT_TRUE(StartsWith(p.lines[1], "Training Ground: won")) << p.lines[1];
    EXPECT_TRUE(StartsWith(p.lines[2], "Level 1: won")) << p.lines[2];
    EXPECT_TRUE(StartsWith(p.lines.back(), "won 3 of 3 levels in ")) << p.lines.back();
}

TEST(PlayScenario, RunningOutOfGameTimeEndsWithExitOneAndTheSameSummary) {
    const Played p = Play("short", {"--levels", "2", "--max-seconds", "3"}, true);
    EXPECT_EQ(p.code, 1);
    ASSERT_FALSE(p.lines.empty());
    EXPECT_EQ(p.lines.back(), "won 0 of 2 levels in 3.0 s of game time");
}

}  // namespace
}  // namespace app::testing
