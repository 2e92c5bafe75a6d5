#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/ObjectPath.h"
#include "app/Program.h"
#include "app/SceneRun.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "scenarios/ChoiceTimeline.h"
#include "scenarios/Files.h"
#include "scenarios/LevelMap.h"
#include "scenarios/OneLevelGame.h"

namespace app::testing {
namespace {

// The start press, then the stick held up the road into the stretch's entry.
constexpr const char* kLead = R"({"time": 1.0, "kind": "click", "path": "/LevelUI/Menu/StartButton"},
    {"time": 1.2, "kind": "joystick", "direction": [0, 1]})";

// Along the road (z): the close pair's second swordsman, who halts the runner level with him.
constexpr float kPairBack = 65.5f;

RunOptions Options(const OneLevelGame& game, double seconds) {
    RunOptions options;
    options.scene = "boot";
    options.contentDir = (game / "content").string();
    options.dataDir = (game / "data").string();
    options.inputFile = (game / "input.json").string();
    options.traceFile = (game / "trace.jsonl").string();
    options.analyticsFile = (game / "analytics.jsonl").string();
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
TEST(SwordRoadScenario, PlayWinsSwordRoadFromItsPlaceInTheLevelMap) {
    const int position = LevelPosition("scenes/sword_road.json");
    ASSERT_GE(position, 0);
    int wins = 0;
    std::string lost;
    for (int seed = 1; seed <= 20; ++seed) {
        OneLevelGame game("sword_road_play", "scenes/sword_road.json");
        game.Write("data/level.json", "{\"value\":" + std::to_string(position) + "}");
        std::ostringstream out, err;
        const int code = RunProgram({"play", "--data-dir", (game / "data").string(), "--levels", "1", "--seed", std::to_string(seed),
                                     "--content", (std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content").string()},
                                    out, err);
        if (code == 0 && out.str().rfind("Sword Road: won at ", 0) == 0) {
            ++wins;
        } else {
            lost += "seed " + std::to_string(seed) + ": " + out.str() + err.str();
        }
    }
    EXPECT_GE(wins, 17) << lost;
}

// The countdown is 3 real seconds; each answer is pressed within its first or within its last one.
TEST(SwordRoadScenario, TheRightButtonEarlyOrLateInEachCountdownClearsEveryHazard) {
    for (const double at : {0.25, 2.75}) {
        OneLevelGame game("sword_road_press", "scenes/sword_road.json");
        const RunOptions options = Options(game, 60);
        const std::string timeline = ChoiceTimeline(options, kLead, {{"Slash", at}, {"Flying", at}, {"RollStar", at}});
        ASSERT_EQ(Count(timeline, "\"click\""), 4) << "every choice opened: " << timeline;
        std::ostringstream out, err;
        SceneRun run(options, out, err);
        run.Run();
        const std::string reports = ReadFile(game / "analytics.jsonl");
        EXPECT_NE(reports.find(R"("report":"level_finished","level_id":"Sword Road","result":0)"), std::string::npos)
            << "pressed " << at << " s in: " << reports;
        const std::string trace = ReadFile(game / "trace.jsonl");
        const std::string untilWon = trace.substr(0, trace.find(R"("report":"level_finished")"));
        EXPECT_EQ(Count(untilWon, R"("event":"sceneLoaded","scene":"Sword Road")"), 1)
            << "the runner died on the way, pressing " << at << " s in";
    }
}

TEST(SwordRoadScenario, PressingNothingDiesAtTheClosePairAndRestartsTheLevelOnce) {
    OneLevelGame game("sword_road_idle", "scenes/sword_road.json");
    game.Write("input.json", std::string("{\"events\": [") + kLead + "]}");
    const RunOptions options = Options(game, 40);
    std::ostringstream out, err;
    SceneRun run(options, out, err);
    float farthest = -1e9f;
    int loads = 0;
    run.onFrame = [&](host::World& world) {
        // The runner rides the follower once on the stretch: found by its tag.
        const host::GameObject* player = world.FindWithTag("Player");
        if (player && loads <= 2) farthest = std::max(farthest, player->GetTransform().Position().z);
        return true;
    };
    run.onReady = [&](host::World& world) { world.Get<host::SceneManager>().sceneLoaded.Add([&](int) { ++loads; }); };
    run.Run();
    const std::string trace = ReadFile(game / "trace.jsonl");
    EXPECT_EQ(Count(trace, R"("event":"sceneLoaded","scene":"Sword Road")"), 2) << trace.substr(0, 2000);
    EXPECT_LT(farthest, kPairBack + 1) << "the runner got past the close pair";
    EXPECT_GT(farthest, kPairBack - 10) << "the runner fell before the close pair";
    EXPECT_EQ(Count(ReadFile(game / "analytics.jsonl"), R"("report":"level_finished")"), 0)
        << "a runner's death restarts the level without a result";
}

}  // namespace
}  // namespace app::testing
