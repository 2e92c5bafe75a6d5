#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "game/squad/Ally.h"
#include "host/content/ContentLibrary.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/services/Random.h"

namespace {

namespace fs = std::filesystem;
using namespace host;

// The bundled content with one more scene: a baked 90 × 90 floor, a player that the benchmark
// walks round a circle, `followers` ride runners (bundled template, bodies that do not die)
// spread 15 to 40 units out and chasing it, and 10 allies (bundled template) around it that
// search for them and fire their rifles.
struct SquadScene {
    fs::path dir = fs::temp_directory_path() / ("rotwave_squad_bench_" + std::to_string(getpid()));
    World world;
    Transform* player = nullptr;
    double angle = 0;

    explicit SquadScene(int followers) {
        fs::remove_all(dir);
        fs::copy(fs::path(ROTWAVE_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
        Random random(11);
        std::ostringstream s;
        s << R"({"objects": [
            {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "_size": [90, 0.5, 90]},
                                                                      {"type": "NavigationArea"}]},
            {"name": "Player", "layer": "Player", "position": [8, 0, 0]})";
        for (int i = 0; i < followers; ++i) {
            const float a = random.Range(0.0f, 6.2831853f), r = random.Range(15.0f, 40.0f);
            s << R"(, {"template": "templates/zombies/runner.json", "position": [)" << r * std::cos(a) << ", 0, " << r * std::sin(a)
              << R"(], "components": [{"type": "ZombieFollowController", "_target": "/Player"}, {"type": "Body", "_hpCount": 1000000}]})";
        }
        for (int i = 0; i < 10; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 10;
            s << R"(, {"template": "templates/ally.json", "position": [)" << 8 + 3 * std::cos(a) << ", 0, " << 3 * std::sin(a)
              << R"(], "components": [{"type": "SquadMember", "_target": "/Player"}]})";
        }
        s << "]}";
        std::ofstream(dir / "scenes/squad_bench.json") << s.str();
        world.GetTime().SetFrameTime(1.0f / 60);
        world.GetTime().SetFixedDeltaTime(1.0f / 60);
        world.Get<SceneManager>().SetContent(LoadContent(dir));
        world.Get<SceneManager>().LoadScene("scenes/squad_bench.json");
        world.Step();
        player = &world.Find("Player")->GetTransform();
        // Paths planned, the allies joined and firing.
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~SquadScene() { fs::remove_all(dir); }

    void Frame() {
        angle += 0.01;
        player->SetPosition({static_cast<float>(8 * std::cos(angle)), 0, static_cast<float>(8 * std::sin(angle))});
        world.Step();
    }
};

// One 60 Hz frame with `followers` runners heading for the moving player every frame while 10
// allies search and fire; "per_follower" is the frame's cost divided by the runners.
void BM_SquadFrame(benchmark::State& state) {
    const int followers = static_cast<int>(state.range(0));
    SquadScene scene(followers);
    for (auto _ : state) scene.Frame();
    int firing = 0;
    for (const game::Ally* ally : scene.world.AllOfType<game::Ally>()) firing += ally->Target() != nullptr;
    state.counters["allies_firing"] = firing;
    state.counters["per_follower"] =
        benchmark::Counter(followers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SquadFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
