#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "scenarios/Files.h"
#include "scenarios/LevelMap.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

#ifdef __SANITIZE_ADDRESS__
// The sanitizers slow a run down many times: there the whole game gives way to its first levels.
constexpr bool kWholeGame = false;
#else
constexpr bool kWholeGame = true;
#endif

struct Played {
    int code = -1;
    std::vector<std::string> lines;
    std::string err;
};

// `rotwave play` of the bundled game storing in `data`, with `extra` options.
Played Play(const fs::path& data, std::vector<std::string> extra) {
    std::vector<std::string> args{"play", "--content", (fs::path(ROTWAVE_SOURCE_DIR) / "content").string(), "--data-dir", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    const int code = RunProgram(args, out, err);
    return {code, SplitLines(out.str()), err.str()};
}

// Every stored file of a data folder by name.
std::map<std::string, std::string> Stored(const fs::path& data) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(data)) files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The bundled game's order, read from its content (the map changes): the tutorial's name, then
// the name of the level at each position of the map.
struct Order {
    std::string tutorial;
    std::vector<std::string> levels;
    static Order Read() {
        const LevelMap map = LevelMap::Bundled();
        Order o{LevelMap::NameOf(map.scenes.at(static_cast<std::size_t>(map.tutorial))), {}};
        for (std::size_t p = 0; p < map.positions.size(); ++p) o.levels.push_back(map.Name(static_cast<int>(p)));
        return o;
    }
};

// The number after `key` in a line of JSON ("\"level\":" in {"level":3}), or -1.
long NumberAfter(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(key);
    return at == std::string::npos ? -1 : std::stol(line.substr(at + key.size()));
}

// "C" of the summary line "summary: N won, L lost, C coins".
std::string SummaryCoins(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!StartsWith(line, "summary: ")) continue;
        const std::size_t comma = line.rfind(", ");
        return line.substr(comma + 2, line.rfind(" coins") - comma - 2);
    }
    return "<no summary>";
}

// The upgrade reports of an analytics file, in order: {type, level after the purchase}.
std::vector<std::pair<std::string, long>> Upgrades(const std::string& reports) {
    std::vector<std::pair<std::string, long>> bought;
    const std::string tag = R"({"report":"upgrade","content_id":")";
    for (const std::string& line : SplitLines(reports)) {
        if (!StartsWith(line, tag)) continue;
        bought.emplace_back(line.substr(tag.size(), line.find('"', tag.size()) - tag.size()), NumberAfter(line, R"("level":)"));
    }
    return bought;
}

// A first launch played through: the tutorial, then every position of the level map in its
// order, each won at the first try, up to the closing level; the game wraps to position 0. What
// is stored is what the game showed and reported.
TEST(WholeGameScenario, OneSeedPlaysFromTheFirstLaunchToTheClosingLevel) {
    if (!kWholeGame) GTEST_SKIP() << "the whole game is played by the other builds";
    const Order game = Order::Read();
    ASSERT_GE(game.levels.size(), 2u);
    Scratch dir("whole_game");
    const fs::path data = dir / "data";
    const Played p = Play(data, {"--seed", "3", "--analytics", (dir / "reports.jsonl").string()});
    ASSERT_EQ(p.code, 0) << p.err;
    const std::size_t levels = game.levels.size() + 1;
    ASSERT_EQ(p.lines.size(), levels + 2) << p.err;
    for (std::size_t i = 0; i < levels; ++i) {
        EXPECT_TRUE(StartsWith(p.lines[i], (i == 0 ? game.tutorial : game.levels[i - 1]) + ": won at ")) << i << ": " << p.lines[i];
    }
    EXPECT_TRUE(StartsWith(p.lines[levels - 1], "Escape: won at ")) << p.lines[levels - 1];
    const std::string count = std::to_string(levels);
    EXPECT_TRUE(StartsWith(p.lines[levels], "summary: " + count + " won, 0 lost, ")) << p.lines[levels];
    EXPECT_TRUE(StartsWith(p.lines.back(), "won " + count + " of " + count + " levels in ")) << p.lines.back();

    EXPECT_EQ(ReadFile(data / "tutor.json"), R"({"value":1})");
    EXPECT_EQ(ReadFile(data / "level.json"), R"({"value":0})");  // the game wrapped
    EXPECT_EQ(ReadFile(data / "money.json"), R"({"value":)" + SummaryCoins(p.lines) + "}");
    // Each upgrade's file holds the level of its last report.
    std::map<std::string, long> reported;
    for (const auto& [type, level] : Upgrades(ReadFile(dir / "reports.jsonl"))) reported[type] = level;
    EXPECT_EQ(reported.size(), 4u) << "some of each upgrade is bought on the way";
    for (const auto& [type, level] : reported) {
        EXPECT_EQ(NumberAfter(ReadFile(data / (type + ".json")), R"("level":)"), level) << type;
    }
}

// Stopped after k levels, the game goes on where it was: the next run starts at position k - 1
// of the map (the tutorial was the first of the k) with the coins and upgrades it had.
TEST(WholeGameScenario, ARunStoppedAfterSomeLevelsResumesThereWithItsCoinsAndUpgrades) {
    const Order game = Order::Read();
    // Stopped before the second level on foot whose player carries the upgrades (runner
    // stretches have a runner of their own).
    const LevelMap map = LevelMap::Bundled();
    int k = 2;
    while (k < static_cast<int>(map.positions.size()) &&
           ReadFile(fs::path(ROTWAVE_SOURCE_DIR) / "content" / map.scenes.at(static_cast<std::size_t>(map.positions[static_cast<std::size_t>(k - 1)])))
                   .find("\"templates/player.json\"") == std::string::npos) {
        ++k;
    }
    ASSERT_GT(static_cast<int>(game.levels.size()), k);
    Scratch dir("resume");
    const fs::path data = dir / "data";
    const Played first = Play(data, {"--seed", "5", "--levels", std::to_string(k)});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(ReadFile(data / "level.json"), "{\"value\":" + std::to_string(k - 1) + "}");
    const std::map<std::string, std::string> before = Stored(data);
    ASSERT_TRUE(before.count("HP.json")) << "no hit points bought in the first levels";

    // Cut short before a person would have pressed anything: the coins are there, nothing changed.
    const Played glance = Play(data, {"--max-seconds", "0.3"});
    EXPECT_EQ(glance.code, 1);
    ASSERT_GE(glance.lines.size(), 2u);
    EXPECT_TRUE(StartsWith(glance.lines[glance.lines.size() - 2], "stuck in " + game.levels[k - 1] + ": ")) << glance.lines[0];
    EXPECT_EQ(before.at("money.json"), R"({"value":)" + SummaryCoins(glance.lines) + "}");
    EXPECT_EQ(Stored(data), before);

    // Played on: each purchase continues its stored level, and the player has the hit points the
    // upgrade gives.
    const Played next = Play(data, {"--seed", "5", "--levels", "1", "--analytics", (dir / "reports.jsonl").string()});
    ASSERT_EQ(next.code, 0) << next.err;
    EXPECT_TRUE(StartsWith(next.lines[0], game.levels[k - 1] + ": won at ")) << next.lines[0];
    std::map<std::string, long> level;
    for (const auto& [file, text] : before) level[file.substr(0, file.size() - 5)] = NumberAfter(text, R"("level":)");
    for (const auto& [type, after] : Upgrades(ReadFile(dir / "reports.jsonl"))) {
        EXPECT_EQ(after, (level.count(type) ? level[type] : 1) + 1) << type;
        level[type] = after;
    }
    const long hitPoints = NumberAfter(ReadFile(data / "HP.json"), R"("value":)");
    EXPECT_NE(next.lines[0].find("/" + std::to_string(hitPoints) + " HP, "), std::string::npos) << next.lines[0];
}

// The whole game twice with one seed: the same trace and reports byte for byte and the same
// stored files; another seed plays differently. The sanitizer build compares the first levels.
TEST(WholeGameScenario, OneSeedPlaysTheSameGameTwiceAndAnotherSeedDiffers) {
    struct Run {
        std::string trace, reports;
        std::map<std::string, std::string> stored;
    };
    const auto run = [](const std::string& name, const std::string& seed) {
        Scratch dir(name);
        std::vector<std::string> options{"--seed", seed, "--trace", (dir / "trace.jsonl").string(), "--analytics",
                                         (dir / "reports.jsonl").string()};
        if (!kWholeGame) options.insert(options.end(), {"--levels", "3"});
        const Played p = Play(dir / "data", options);
        EXPECT_EQ(p.code, 0) << p.err;
        return Run{ReadFile(dir / "trace.jsonl"), ReadFile(dir / "reports.jsonl"), Stored(dir / "data")};
    };
    const Run a = run("same_a", "11");
    const Run b = run("same_b", "11");
    const Run other = run("other", "12");
    ASSERT_GT(SplitLines(a.trace).size(), 10u);
    EXPECT_TRUE(a.trace == b.trace) << "the traces of one seed differ";
    EXPECT_TRUE(a.reports == b.reports) << "the reports of one seed differ";
    EXPECT_EQ(a.stored, b.stored);
    EXPECT_FALSE(a.trace == other.trace) << "another seed gave the same trace";
}

}  // namespace
}  // namespace app::testing
