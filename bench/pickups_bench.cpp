/*
 * Times whole frames while spilled coins land and fly to a moving player. Folder writes a
 * temporary content tree from the bundled coin templates and a generated scene. The benchmark
 * loads that scene once, then steps it frame by frame, using the wallet's total to tell when a
 * spill has been collected and the same drops can spill again.
 */
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/combat/MoneyDrop.h"
#include "game/progression/Economics.h"
#include "host/content/ContentLibrary.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"

namespace {

using namespace host;

constexpr int kCoins = 500;

/// A scene of the bundled coin templates: ground, a wallet, a collecting player and 500 drops of
/// one coin each around the middle.
struct Folder {
    std::filesystem::path dir;
    Folder() {
        dir = std::filesystem::temp_directory_path() / ("rotwave_pickups_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "scenes");
        for (const char* t : {"coin.json", "coin_highlight.json"}) {
            // Without overwrite_existing the copy would throw if a folder left under the same
            // process id already held the file.
            std::filesystem::copy_file(std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content/templates" / t,
                                       dir / "templates" / t, std::filesystem::copy_options::overwrite_existing);
        }
        // The bundled layer plan's coin layer: coins never touch each other.
        std::ofstream(dir / "game.json") << R"({"scenes": ["scenes/spill.json"], "layers": {"8": "Player", "15": "Coin"},
            "ignore": [["Coin", "Coin"]]})";
        // The text stops with the objects array still open: each drop is appended with a leading
        // comma, and the array and the root are closed when the file is written.
        std::string scene = R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [200, 1, 200]}]},
            {"name": "Wallet", "components": [{"type": "Economics", "global": false}]},
            {"name": "Player", "layer": "Player", "position": [15, 0, 0], "components": [
                {"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]},
                {"type": "MoneyCollector", "_layer": ["Coin"]}]})";
        for (int i = 0; i < kCoins; ++i) {
            // Rows of 25, one unit apart: drop 0 lies at (-12, -10) and drop 499 at (12, 9).
            const float x = static_cast<float>(i % 25) - 12;
            const float z = static_cast<float>(i / 25) - 10;
            scene += R"(, {"name": "Drop", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
                     R"(], "components": [{"type": "MoneyDrop", "_coin": "templates/coin.json", "_player": "/Player",
                       "_count": 1, "_radius": 1.5, "_randomness": 0.3, "_jumpPower": 1, "_jumpCount": 1, "_duration": 0.5}]})";
        }
        std::ofstream(dir / "scenes/spill.json") << scene << "]}";
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

// Frames of 500 coins spilled at once, presented, then flying to a player walking a circle until
// every one is collected; then the next spill.
void BM_SpilledCoinsFlyToAMovingPlayer(benchmark::State& state) {
    // Declared before the world, so the files outlive it.
    Folder folder;
    World world;
    SceneManager& scenes = world.Get<SceneManager>();
    scenes.SetContent(LoadContent(folder.dir));
    scenes.LoadScene("scenes/spill.json");
    // The lookups below need the scene's objects, so one step runs first.
    world.Step();
    Transform& player = world.Find("Player")->GetTransform();
    const std::vector<game::MoneyDrop*> drops = world.FindObjectsOfType<game::MoneyDrop>();
    const game::Economics& wallet = *world.FindObjectOfType<game::Economics>();
    int collected = 0;
    double worst = 0;
    long frames = 0;
    auto spill = [&] {
        for (game::MoneyDrop* d : drops) d->Generate();
    };
    spill();
    for (auto _ : state) {
        const float t = static_cast<float>(world.GetTime().GameTime());
        // Half a radian a second at radius 15 is 7.5 units a second, a full circle in about 12.6
        // s.
        player.SetPosition({15 * std::cos(t * 0.5f), 0, 15 * std::sin(t * 0.5f)});
        // A separate clock around the step, since the library reports a mean over frames and would
        // hide the slowest one.
        const auto begin = std::chrono::steady_clock::now();
        world.Step();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        ++frames;
        // The wallet must gain 500 * 20 = 10,000 since the last mark, which counts each coin as
        // 20; a coin worth less would keep the next spill from coming.
        if (wallet.coins >= collected + kCoins * 20) {
            collected = wallet.coins;
            // Spilling is left out of the mean, and it lies outside the worst-frame clock too.
            state.PauseTiming();
            spill();
            state.ResumeTiming();
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames"] = static_cast<double>(frames);
}
// The fixed count makes each run cover 3,000 frames, since the cost of a frame depends on how far
// the spill has got.
BENCHMARK(BM_SpilledCoinsFlyToAMovingPlayer)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
