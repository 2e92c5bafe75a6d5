#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/SceneRun.h"
#include "game/progression/Economics.h"
#include "game/waves/WaveController.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/ui/Text.h"
#include "scenarios/LevelMap.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

/// What the autopilot's bonus level came to: the result panel, the coin total when it showed,
/// and each zombie as it first showed (kind and spot).
struct BonusPlay {
    std::string money, times, payout;
    int coins = -1;
    std::vector<std::string> zombies;
};

// The bundled game resumed at level position `position` (tutorial done, no coins), played by the
// autopilot; `onFrame` sees every frame and ends the run by returning false.
void PlayFrom(int position, std::uint64_t seed, const std::function<bool(host::World&)>& onFrame) {
    const fs::path data = fs::temp_directory_path() / ("rotwave_waves_" + std::to_string(seed) + "_" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "tutor.json") << R"({"value":1})";
    std::ofstream(data / "level.json") << R"({"value":)" << position << "}";
    RunOptions options;
    options.sceneNumber = 0;
    options.contentDir = std::string(ROTWAVE_SOURCE_DIR) + "/content";
    options.dataDir = data.string();
    options.seed = seed;
    options.seconds = 180;
    std::ostringstream out, err;
    SceneRun run(options, out, err);
    Autopilot autopilot;
    run.onReady = [&](host::World& world) { autopilot.Attach(world); };
    run.onClose = [&](host::World&) { autopilot.Detach(); };
    run.onFrame = onFrame;
    run.Run();
    fs::remove_all(data);
}

// The bonus level until the result panel shows its payout.
BonusPlay PlayBonusLevel(std::uint64_t seed) {
    BonusPlay play;
    std::vector<host::Ref<host::GameObject>> seen;  // handles: a new zombie may reuse a dead one's address
    PlayFrom(LevelPosition("scenes/bonus_level.json"), seed, [&](host::World& world) {
        for (host::GameObject* o : world.FindGameObjectsWithTag("Enemy")) {
            if (std::any_of(seen.begin(), seen.end(), [o](const auto& s) { return s.Get() == o; })) continue;
            seen.emplace_back(o);
            const host::Vector3 at = o->GetTransform().Position();
            std::ostringstream z;
            z << o->Name() << " at " << at.x << ", " << at.z;
            play.zombies.push_back(z.str());
        }
        const host::Transform* result = world.Find("LevelUI") ? world.Find("LevelUI")->GetTransform().Find("Result") : nullptr;
        if (!result) return true;
        auto label = [result](const char* name) { return result->Find(name)->GetGameObject().GetComponent<host::Text>()->GetText(); };
        if (label("Money").empty()) return true;  // shown at the end
        play.money = label("Money");
        play.times = label("Times");
        play.payout = label("Payout");
        play.coins = game::Economics::Instance()->coins;
        return false;
    });
    return play;
}

TEST(BonusLevelScenario, TheAutopilotClearsEveryWaveAndIsPaidItsCoinsTimesFour) {
    const BonusPlay play = PlayBonusLevel(1);
    ASSERT_FALSE(play.money.empty()) << "the result panel never showed";
    const int collected = std::stoi(play.money);
    EXPECT_GT(collected, 0);
    EXPECT_EQ(play.times, "x4");
    EXPECT_EQ(play.payout, std::to_string(collected * 4));
    EXPECT_EQ(play.coins, collected + collected * 4);  // picked up, then paid once more times four
}

// The generator's spots and kinds come from the seeded random numbers.
TEST(BonusLevelScenario, TwoSeedsDrawDifferentZombies) {
    const BonusPlay one = PlayBonusLevel(1);
    const BonusPlay two = PlayBonusLevel(2);
    ASSERT_GE(one.zombies.size(), 10u);
    EXPECT_NE(one.zombies, two.zombies);
    EXPECT_EQ(PlayBonusLevel(1).zombies, one.zombies);
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

// The gated arena of every zombie kind: each wave starts only once the one before is cleared and
// the player has walked through its opened gate; the finish lies past the last gate.
TEST(GatedArenaScenario, TheAutopilotClearsTheAreasInTurnAndWinsPastTheLastGate) {
    std::vector<std::string> steps;  // each wave as it starts, with the goal the one before had left
    int wave = -1;
    int goal = -1;
    bool inArena = false, won = false;
    float lastZ = 0;
    PlayFrom(LevelPosition("scenes/gated_arena.json"), 1, [&](host::World& world) {
        if (world.Get<host::SceneManager>().ActiveSceneName() != "The Gauntlet") {
            won = inArena;  // the next level came in
            return !won;
        }
        inArena = true;
        if (const game::WaveController* waves = game::WaveController::Instance()) {
            if (waves->CurrentWave() != wave) {
                steps.push_back("wave " + std::to_string(waves->CurrentWave()) + " after " + std::to_string(goal));
                wave = waves->CurrentWave();
            }
            goal = waves->CurrentKillGoal();
        }
        if (const host::GameObject* player = world.FindWithTag("Player")) lastZ = player->GetTransform().Position().z;
        return true;
    });
    EXPECT_TRUE(won);
    EXPECT_EQ(steps, (std::vector<std::string>{"wave 0 after -1", "wave 1 after 0", "wave 2 after 0"}));
    EXPECT_EQ(goal, 0);     // every zombie of the last area counted for its wave
    EXPECT_GT(lastZ, 30);   // past the last gate
}

}  // namespace
}  // namespace app::testing
