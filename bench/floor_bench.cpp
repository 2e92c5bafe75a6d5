/*
 * Times the frame that lays the blocks along the path, together with one physics step over them.
 * Folder writes a small content tree to the temporary directory, Generate loads it once and then
 * gives each iteration a fresh world with the timer stopped. The three benchmarks run the same
 * loop and differ in the scene they name, so their times compare block kinds.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "host/content/ContentLibrary.h"
#include "host/core/World.h"
#include "host/physics/Physics.h"
#include "host/scene/SceneManager.h"

namespace {

using namespace host;

/// A straight path 1,000 units long with a rubble generator from distance 0: 2,000 blocks, plain
/// cubes with one shared material, or clones of a block template (solid, or drawn only).
struct Folder {
    std::filesystem::path dir;
    Folder() {
        // The process id keeps two runs at once from writing into, or deleting, each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("rotwave_floor_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "materials");
        // Each stream is a temporary, closed at the end of its statement, so the files are
        // complete before LoadContent reads them.
        std::ofstream(dir / "materials/rubble.json") << R"({"type": "Material", "_name": "Rubble"})";
        std::ofstream(dir / "templates/rock.json")
            << R"({"name": "Rock", "components": [{"type": "BoxCollider"}, {"type": "Renderer", "_mesh": "Cube"}]})";
        std::ofstream(dir / "templates/pebble.json") << R"({"name": "Pebble", "components": [{"type": "Renderer", "_mesh": "Cube"}]})";
        for (const char* block : {"", "rock", "pebble"}) {
            const std::string name = *block ? block : "cube";
            // An s is added to the name: for rock the file is scenes/rocks.json, and its generator
            // gets "_block": "templates/rock.json".
            std::ofstream(dir / ("scenes/" + name + "s.json")) << R"({"objects": [
                {"name": "Road", "components": [{"type": "Path", "_controlPoints": [[0, 0, 0], [0, 0, 1000]]}]},
                {"name": "Rubble", "components": [{"type": "TTFloorGenerator", "_pathSource": "/Road",
                    "_material": "materials/rubble.json", "_randomX": 2, "_randomScale": 0.8, "_scaleY": 0.4)"
                                                                << (*block ? R"(, "_block": "templates/)" + name + R"(.json")" : "")
                                                                << "}]}]}";
        }
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

// The level's first frame, in which the two objects load and the generator lays its 2,000
// blocks, and the first physics step with the blocks in the world.
void Generate(benchmark::State& state, const char* scene) {
    // Declared before the content and the worlds, so the files are removed after both are gone.
    Folder folder;
    const auto content = LoadContent(folder.dir);
    for (auto _ : state) {
        state.PauseTiming();
        // Generation belongs to a world's first frame, so a world that has already stepped could
        // not be measured again.
        auto world = std::make_unique<World>();
        SceneManager& scenes = world->Get<SceneManager>();
        scenes.SetContent(content);
        scenes.LoadScene(scene);
        state.ResumeTiming();
        world->Step();
        world->Get<Physics>().Step(world->GetTime().FixedDeltaTime());
        state.PauseTiming();
        // Destroying the world here keeps the teardown of its blocks out of the measured time.
        world.reset();
        state.ResumeTiming();
    }
}

void BM_FloorOfCubesOnAThousandUnitPath(benchmark::State& state) { Generate(state, "scenes/cubes.json"); }
void BM_FloorOfTemplateBlocksOnAThousandUnitPath(benchmark::State& state) { Generate(state, "scenes/rocks.json"); }
BENCHMARK(BM_FloorOfCubesOnAThousandUnitPath)->Unit(benchmark::kMillisecond);
void BM_FloorOfDrawnOnlyBlocksOnAThousandUnitPath(benchmark::State& state) { Generate(state, "scenes/pebbles.json"); }
BENCHMARK(BM_FloorOfTemplateBlocksOnAThousandUnitPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorOfDrawnOnlyBlocksOnAThousandUnitPath)->Unit(benchmark::kMillisecond);

}  // namespace
