#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Replace(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = Read(path);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << path << " has no " << from;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The bundled game with the boss level appended to the scene list and the level map, stored
// progress pointing at it: `rotwave play --levels 1` plays the boss level alone.
TEST(BossScenario, TheAutopilotBeatsTheBossLevelAndTheBossesCoinsReachThePlayer) {
    const fs::path dir = fs::temp_directory_path() / ("rotwave_boss_play_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "content");
    fs::copy(fs::path(ROTWAVE_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
    fs::create_directories(dir / "data");
    const std::string game = Read(dir / "content/game.json");
    const std::size_t open = game.find('[', game.find("\"scenes\""));
    const std::size_t close = game.find(']', open);
    const int scenes = static_cast<int>(std::count(game.begin() + open, game.begin() + close, ','));
    Replace(dir / "content/game.json", "\"\n  ],", "\",\n    \"scenes/boss.json\"\n  ],");
    // The boot scene's level map: one more position, the boss level's scene number.
    std::string boot = Read(dir / "content/scenes/boot.json");
    const std::size_t map = boot.find('[', boot.find("\"_levelMap\""));
    const std::size_t mapEnd = boot.find(']', map);
    const int positions = static_cast<int>(std::count(boot.begin() + map, boot.begin() + mapEnd, ',')) + 1;
    boot.insert(mapEnd, ", " + std::to_string(scenes + 1));
    std::ofstream(dir / "content/scenes/boot.json", std::ios::binary | std::ios::trunc) << boot;
    std::ofstream(dir / "data/tutor.json") << R"({"value":1})";
    std::ofstream(dir / "data/level.json") << R"({"value":)" << positions << "}";
    std::ofstream(dir / "data/money.json") << R"({"value":0})";

    std::ostringstream out, err;
    const int code = RunProgram({"play", "--content", (dir / "content").string(), "--data-dir", (dir / "data").string(),
                                 "--levels", "1", "--seed", "1", "--max-seconds", "300"},
                                out, err);
    ASSERT_EQ(code, 0) << err.str();
    const std::string said = out.str();
    EXPECT_EQ(said.rfind("Boss Arena: won at ", 0), 0u) << said;
    // Every zombie and boss spills at least one coin, worth 20 when it reaches the player: the
    // three zombies of the first wave and the two bosses.
    const std::string money = Read(dir / "data/money.json");
    const int coins = std::stoi(money.substr(money.find(':') + 1));
    EXPECT_GE(coins, 20 * (3 + 2)) << money;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app::testing
