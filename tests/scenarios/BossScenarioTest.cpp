#include <gtest/gtest.h>
#include <unistd.h>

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

// Stored progress pointing at the boss level's place in the level map: `rotwave play --levels 1`
// plays the boss level alone.
TEST(BossScenario, TheAutopilotBeatsTheBossLevelAndTheBossesCoinsReachThePlayer) {
    const fs::path dir = fs::temp_directory_path() / ("rotwave_boss_play_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const int position = LevelPosition("scenes/boss.json");
    ASSERT_GE(position, 0) << "the boss level is on the level map";
    std::ofstream(dir / "data/tutor.json") << R"({"value":1})";
    std::ofstream(dir / "data/level.json") << R"({"value":)" << position << "}";
    std::ofstream(dir / "data/money.json") << R"({"value":0})";

    std::ostringstream out, err;
    const int code = RunProgram({"play", "--content", (fs::path(ROTWAVE_SOURCE_DIR) / "content").string(), "--data-dir",
                                 (dir / "data").string(), "--levels", "1", "--seed", "1", "--max-seconds", "300"},
                                out, err);
    ASSERT_EQ(code, 0) << err.str();
    const std::string said = out.str();
    EXPECT_EQ(said.rfind("Boss Rush: won at ", 0), 0u) << said;
    // Every zombie and boss spills at least one coin, worth 20 when it reaches the player: the
    // three zombies of the first wave and the two bosses.
    const std::string money = ReadFile(dir / "data/money.json");
    const int coins = std::stoi(money.substr(money.find(':') + 1));
    EXPECT_GE(coins, 20 * (3 + 2)) << money;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app::testing
