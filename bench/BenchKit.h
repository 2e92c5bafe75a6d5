#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "host/core/World.h"

namespace bench {

/// A temporary content folder for one benchmark: the bundled `subs` (templates, materials, …)
/// copied, and the bundled game.json with its scene list cut to the one `scene` the benchmark
/// writes itself. Removed again when it goes.
struct OneSceneContent {
    std::filesystem::path dir;

    OneSceneContent(const std::string& name, std::initializer_list<const char*> subs, const std::string& scene) {
        const std::filesystem::path source = std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content";
        dir = std::filesystem::temp_directory_path() / ("rotwave_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        for (const char* sub : subs) {
            if (std::filesystem::exists(source / sub)) {
                std::filesystem::copy(source / sub, dir / sub, std::filesystem::copy_options::recursive);
            }
        }
        std::ifstream in(source / "game.json");
        std::ostringstream text;
        text << in.rdbuf();
        std::string game = text.str();
        const std::size_t list = game.find("\"scenes\"");
        game.replace(list, game.find(']', list) + 1 - list, "\"scenes\": [\"" + scene + "\"]");
        std::ofstream(dir / "game.json") << game;
    }
    ~OneSceneContent() { std::filesystem::remove_all(dir); }
    OneSceneContent(const OneSceneContent&) = delete;
    OneSceneContent& operator=(const OneSceneContent&) = delete;
};

/// Whole world frames timed inside a benchmark loop; what `drive` does before each frame is not
/// timed. Reports the mean and the worst frame in milliseconds.
struct FrameTimes {
    double worst = 0;
    double total = 0;
    long frames = 0;

    template <class Drive>
    void Run(benchmark::State& state, host::World& world, Drive&& drive) {
        for (auto _ : state) {
            drive();
            const auto begin = std::chrono::steady_clock::now();
            world.Step();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
    }
    double MeanMs() const { return frames > 0 ? total / static_cast<double>(frames) : 0; }
    void Report(benchmark::State& state) const {
        state.counters["mean_frame_ms"] = MeanMs();
        state.counters["worst_frame_ms"] = worst;
    }
};

}  // namespace bench
