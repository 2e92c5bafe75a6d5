#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "scenarios/Files.h"
#include "scenarios/LevelMap.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(ROTWAVE_SOURCE_DIR) / "content";

struct Played {
    int code;
    std::vector<std::string> lines;
    std::string err;
};

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }

// `rotwave play` storing in `data`.
Played PlayIn(const std::string& data, std::vector<std::string> extra, const fs::path& content = kContent) {
    std::vector<std::string> args{"play", "--content", content.string(), "--data-dir", data};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    const int code = RunProgram(args, out, err);
    return {code, SplitLines(out.str()), err.str()};
}

// `rotwave play` on the bundled game with a fresh data folder (holding `tutorDone` if given).
Played Play(const std::string& name, std::vector<std::string> extra, bool tutorDone) {
    Scratch data(name);
    if (tutorDone) Write(data / "tutor.json", R"({"value":1})");
    return PlayIn(data.Path().string(), std::move(extra));
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The name players see of the level at each position of the bundled map.
std::string Level(int position) { return LevelMap::Bundled().Name(position); }

TEST(PlayScenario, TheAutopilotWinsTheFirstLevelOfTheMap) {
    const Played p = Play("first_level", {"--levels", "1"}, true);
    ASSERT_EQ(p.code, 0) << p.err;
    ASSERT_EQ(p.lines.size(), 3u);
    EXPECT_TRUE(std::regex_match(p.lines[0], std::regex(Level(0) + R"(: won at [0-9.]+ s of game time, [0-9]+/100 HP, [0-9]+ coins)")))
        << p.lines[0];
    EXPECT_TRUE(StartsWith(p.lines.back(), "won 1 of 1 levels in ")) << p.lines.back();
    EXPECT_NE(p.lines.back().find(" s of game time"), std::string::npos);
}

TEST(PlayScenario, AFirstLaunchPlaysTheTutorialThenTheLevelMap) {
    const Played p = Play("fresh", {"--levels", "3"}, false);
    ASSERT_EQ(p.code, 0) << p.err;
    ASSERT_GE(p.lines.size(), 3u);
    EXPECT_TRUE(StartsWith(p.lines[0], "Tutorial: won")) << p.lines[0];
    EXPECT_TRUE(StartsWith(p.lines[1], Level(0) + ": won")) << p.lines[1];
    EXPECT_TRUE(StartsWith(p.lines[2], Level(1) + ": won")) << p.lines[2];
    EXPECT_TRUE(StartsWith(p.lines.back(), "won 3 of 3 levels in ")) << p.lines.back();
}

TEST(PlayScenario, RunningOutOfGameTimeEndsWithExitOneAndTheSameSummary) {
    const Played p = Play("short", {"--levels", "2", "--max-seconds", "3"}, true);
    EXPECT_EQ(p.code, 1);
    ASSERT_GE(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[p.lines.size() - 2], "stuck in " + Level(0) + ": the time limit of 3.0 s of game time ran out");
    EXPECT_EQ(p.lines.back(), "won 0 of 2 levels in 3.0 s of game time");
}

// Each run stops only once the next level is in and its position stored, so the next run goes on.
TEST(PlayScenario, EachRunOfOneLevelPlaysTheNextLevel) {
    Scratch data("one_by_one");
    Write(data / "tutor.json", R"({"value":1})");
    const Played first = PlayIn(data.Path().string(), {"--levels", "1"});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(StartsWith(first.lines[0], Level(0) + ": won")) << first.lines[0];
    EXPECT_EQ(ReadFile(data / "level.json"), R"({"value":1})");
    const Played second = PlayIn(data.Path().string(), {"--levels", "1"});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(StartsWith(second.lines[0], Level(1) + ": won")) << second.lines[0];
    EXPECT_EQ(ReadFile(data / "level.json"), R"({"value":2})");
}

TEST(PlayScenario, ARelativeDataFolderIsTheSameFolderAsItsAbsoluteName) {
    Scratch dir("relative");
    fs::create_directories(dir / "data");
    Write(dir / "data" / "tutor.json", R"({"value":1})");
    ASSERT_EQ(PlayIn((dir / "data").string(), {"--levels", "1"}).code, 0);
    const fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    const Played relative = PlayIn("data", {"--levels", "1"});
    fs::current_path(before);
    ASSERT_EQ(relative.code, 0) << relative.err;
    EXPECT_TRUE(StartsWith(relative.lines[0], Level(1) + ": won")) << relative.lines[0];  // resumed at position 1
    EXPECT_EQ(ReadFile(dir / "data" / "level.json"), R"({"value":2})");
    EXPECT_FALSE(fs::exists(dir / "data" / "data"));
}

TEST(PlayScenario, AStoreThatFailsIsSaidOncePerFileAndEndsWithExitFour) {
    Scratch dir("read_only");
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const std::map<std::string, std::string> old{
        {"tutor.json", R"({"value":1})"}, {"level.json", R"({"value":1})"}, {"money.json", R"({"value":5})"}};
    for (const auto& [file, text] : old) {
        Write(data / file, text);
        // Root ignores the mode bits; a folder where each temporary file would go stops it too.
        fs::create_directories(data / ("." + file + ".tmp"));
    }
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);

    const Played p = PlayIn(data.string(), {"--levels", "1"});
    EXPECT_EQ(p.code, kExitStoreFailed);
    const std::vector<std::string> said = SplitLines(p.err);
    ASSERT_EQ(said.size(), 2u) << p.err;  // money.json at start-up, level.json at each level change
    EXPECT_TRUE(StartsWith(said[0], "rotwave: cannot store money.json in " + data.string() + ": ")) << said[0];
    EXPECT_TRUE(StartsWith(said[1], "rotwave: cannot store level.json in " + data.string() + ": ")) << said[1];
    ASSERT_FALSE(p.lines.empty());
    EXPECT_TRUE(StartsWith(p.lines[0], Level(1) + ": won")) << p.lines[0];  // the game went on
    EXPECT_EQ(p.lines.back().rfind("won 1 of 1 levels in ", 0), 0u) << p.lines.back();
    for (const auto& [file, text] : old) EXPECT_EQ(ReadFile(data / file), text) << file;
    EXPECT_FALSE(fs::exists(data / "level.json.corrupt"));

    // A folder that cannot be made at all (below a plain file) goes the same way.
    Write(dir / "plain", "x");
    const Played under = PlayIn((dir / "plain" / "data").string(), {"--levels", "1"});
    EXPECT_EQ(under.code, kExitStoreFailed);
    EXPECT_EQ(SplitLines(under.err).size(), 3u) << under.err;  // money, level and tutor flag
}

// Without --levels a returning player plays from the stored position to the closing level, and
// the position wraps to 0.
TEST(PlayScenario, WithoutALevelCountAReturningPlayerPlaysOnToTheLastPosition) {
    Scratch dir("to_the_end");
    const int positions = static_cast<int>(LevelMap::Bundled().positions.size());
    ASSERT_GE(positions, 3);
    Write(dir / "tutor.json", R"({"value":1})");
    Write(dir / "level.json", "{\"value\":" + std::to_string(positions - 2) + "}");
    const Played p = PlayIn(dir.Path().string(), {});
    ASSERT_EQ(p.code, 0) << p.err;
    ASSERT_EQ(p.lines.size(), 4u);
    EXPECT_TRUE(StartsWith(p.lines[0], Level(positions - 2) + ": won")) << p.lines[0];
    EXPECT_TRUE(StartsWith(p.lines[1], Level(positions - 1) + ": won")) << p.lines[1];
    EXPECT_TRUE(StartsWith(p.lines.back(), "won 2 of 2 levels in ")) << p.lines.back();
    EXPECT_EQ(ReadFile(dir / "level.json"), R"({"value":0})");
}


// The shooting range (a test level): the autopilot takes the guns and ammunition lying around,
// and every dummy is down before it walks to the finish line.
TEST(PlayScenario, TheAutopilotClearsTheShootingRange) {
    Scratch data("range");
    const FixtureContent content("range");
    const fs::path trace = data / "trace.jsonl";
    std::ostringstream out, err;
    ASSERT_EQ(RunProgram({"run", "scenes/shooting_range.json", "--content", content.String(), "--autopilot", "--seconds", "60",
                          "--data-dir", (data / "data").string(), "--trace", trace.string()},
                         out, err),
              0)
        << err.str();
    const std::vector<std::string> events = SplitLines(ReadFile(trace));
    ASSERT_FALSE(events.empty());
    const std::string& last = events.back();
    ASSERT_NE(last.find("\"event\":\"summary\""), std::string::npos) << last;
    EXPECT_EQ(last.find("\"Dummy"), std::string::npos) << "a dummy still stands: " << last;
    EXPECT_EQ(last.find("\"ARPickup\""), std::string::npos) << "the rifle lying near the start was taken";
}

}  // namespace
}  // namespace app::testing
