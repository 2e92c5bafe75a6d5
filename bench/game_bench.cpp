#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "game/core/LevelManager.h"
#include "host/content/ContentLibrary.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/storage/MemoryStorage.h"

namespace {

using namespace host;

const std::filesystem::path kContent = std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content";

// Positions of the bundled level map: one per scene of the list, as the sequencer wraps.
int Positions() {
    std::ifstream in(kContent / "game.json");
    return static_cast<int>(nlohmann::json::parse(in).at("scenes").size());
}

// The level at map position `range(0)` (-1: the tutorial, as a first launch plays it) played by
// the autopilot from its start menu, over and over: each time it is won or lost the sequencer's
// next scene is turned back to it. One iteration is one 60 Hz frame of that level, the whole
// frame (game logic, physics and navigation); the frames of other scenes are not timed. The
// counters give the mean, 99th percentile and worst frame in ms, and how often the level ended.
void BM_Level(benchmark::State& state) {
    const int position = static_cast<int>(state.range(0));
    World world;
    world.GetRandom().SetSeed(1);
    auto storage = std::make_unique<MemoryStorage>(world, "/data");
    if (position >= 0) {
        storage->WriteAll("/data/tutor.json", R"({"value":1})");
        storage->WriteAll("/data/level.json", "{\"value\":" + std::to_string(position) + "}");
    }
    world.SetModule(ModuleSlot::Storage, std::move(storage));
    SceneManager& scenes = world.Get<SceneManager>();
    scenes.SetContent(LoadContent(kContent));
    app::Autopilot autopilot;
    autopilot.Attach(world);
    scenes.LoadScene(0);
    world.Step();
    world.Step();
    const int scene = scenes.ActiveSceneNumber();
    state.SetLabel(scenes.ActiveSceneName());
    game::LevelManager* levels = game::LevelManager::Instance();

    std::vector<double> frames;
    int ends = 0;
    for (auto _ : state) {
        // Back to the level once the sequencer has moved on (its position with it).
        if (scenes.ActiveSceneNumber() != scene || scenes.HasPendingLoad()) ++ends;
        while (scenes.ActiveSceneNumber() != scene || scenes.HasPendingLoad()) {
            if (!scenes.HasPendingLoad()) {
                if (position >= 0 && levels) {
                    levels->PrevLevel();
                } else {
                    scenes.LoadScene(scene);
                }
            }
            world.Step();
        }
        const auto start = std::chrono::steady_clock::now();
        world.Step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds * 1000);
    }
    autopilot.Detach();
    if (frames.empty()) return;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double f : frames) sum += f;
    state.counters["mean_ms"] = sum / static_cast<double>(frames.size());
    state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["worst_ms"] = sorted.back();
    state.counters["plays"] = ends;  // times the level was won or lost and begun again
}
BENCHMARK(BM_Level)->DenseRange(-1, Positions() - 1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
