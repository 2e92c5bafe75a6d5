#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "host/content/ContentLibrary.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/services/Random.h"

namespace {

namespace fs = std::filesystem;
using namespace host;

constexpr float kRadius = 40;

// An arena floor with 50 walls and 20 ramps, and `shadows` blob shadows scattered over it (some
// over walls and ramps, some off the floor's edge over nothing).
struct ShadowArena {
    fs::path dir = fs::temp_directory_path() / ("rotwave_world_bench_" + std::to_string(getpid()));
    World world;

    explicit ShadowArena(int shadows) {
        fs::create_directories(dir / "scenes");
        Random random(5);
        std::ostringstream s;
        s << R"({"objects": [{"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [80, 1, 80]}]})";
        for (int i = 0; i < 50; ++i) {
            const Vector2 p = random.InsideUnitCircle() * kRadius;
            s << R"(, {"name": "Wall", "position": [)" << p.x << ", 1.5, " << p.y << R"(], "rotation": [0, )"
              << random.Range(0.0f, 180.0f) << R"(, 0], "components": [{"type": "BoxCollider", "_size": [3, 3, 0.5]}]})";
        }
        for (int i = 0; i < 20; ++i) {
            const Vector2 p = random.InsideUnitCircle() * kRadius;
            s << R"(, {"name": "Ramp", "position": [)" << p.x << ", 0, " << p.y << R"(], "rotation": [15, )"
              << random.Range(0.0f, 360.0f) << R"(, 0], "components": [{"type": "BoxCollider", "_size": [4, 0.5, 6]}]})";
        }
        for (int i = 0; i < shadows; ++i) {
            const Vector2 p = random.InsideUnitCircle() * (kRadius + 5);
            s << R"(, {"name": "Shadow", "position": [)" << p.x << ", 0.05, " << p.y
              << R"(], "components": [{"type": "Shadow", "Layer": 1}]})";
        }
        s << "]}";
        std::ofstream(dir / "scenes/shadows.json") << s.str();
        // One physics step per frame, so a frame costs one fixed step.
        world.GetTime().SetFrameTime(0.02f);
        world.GetTime().SetFixedDeltaTime(0.02f);
        world.Get<SceneManager>().SetContent(LoadContent(dir));
        world.Get<SceneManager>().LoadScene("scenes/shadows.json");
        world.Step();
        world.Step();
    }
    ~ShadowArena() { fs::remove_all(dir); }
};

// One frame (one fixed step) of the arena with state.range(0) blob shadows: each casts one ray.
void BM_BlobShadowsStep(benchmark::State& state) {
    ShadowArena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) arena.world.Step();
}
BENCHMARK(BM_BlobShadowsStep)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
