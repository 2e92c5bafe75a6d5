/*
 * Times single frames of a generated scene in which a runner is carried along a winding path
 * between two rows of enemies. The setup object writes the scene and a template as JSON into a
 * temporary directory, loads them and steps the world twice, all before timing. The benchmark
 * checks the sampled path, times only world steps, then checks the outcome.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "game/action/Movement.h"
#include "host/content/ContentLibrary.h"
#include "host/core/World.h"
#include "host/path/Path.h"
#include "host/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using namespace host;

// A stretch: a winding path of 20 pieces sampled 100 times each (2,001 points), the follower
// carrying the runner with its own sword's search, the camera following it, and 50 swordsmen
// standing beside the path, out of reach, so every frame pays for their reach tests.
struct Stretch {
    // The process id keeps benchmark processes running at the same time apart; two of these
    // objects alive in one process would share the directory.
    fs::path dir = fs::temp_directory_path() / ("rotwave_runner_bench_" + std::to_string(getpid()));
    World world;

    Stretch() {
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        std::ostringstream s;
        s << R"({"objects": [{"name": "Path", "components": [{"type": "Path", "_samplesPerSegment": 100, "_controlPoints": [)";
        // The 21 control points bound 20 pieces, so 20 * 100 samples plus the end point give
        // 2,001. Point i lies at z = 25 * i, up to 500.
        for (int i = 0; i <= 20; ++i) s << (i ? ", " : "") << "[" << 6 * std::sin(i * 0.7f) << ", 0, " << i * 25 << "]";
        s << R"(]}]},
            {"name": "Camera", "components": [{"type": "CameraShaker"}, {"type": "Follower", "target": "/Follower",
                "offset": [0, 6, -8]}]},
            {"name": "Follower", "components": [{"type": "Movement", "_pathSource": "/Path", "_speed": 10}], "children": [
              {"name": "Runner", "layer": 8, "components": [
                {"type": "CapsuleCollider", "_radius": 0.23, "_height": 1.86, "_center": [0, 0.938, 0]},
                {"type": "Rigidbody", "_isKinematic": true},
                {"type": "PlayerAttacker", "_searchRadius": 4, "_searchDelay": 0.1, "_searchLayer": 512}]}]})";
        // Even numbers stand at x = -14 and odd ones at 14, so number 3 is at (14, 0, 30). The
        // control points keep within 6 of x = 0, which leaves at least 8 units against a search
        // radius of 4.
        for (int i = 0; i < 50; ++i) {
            s << R"(, {"name": "Swordsman", "layer": 9, "position": [)" << (i % 2 ? 14 : -14) << ", 0, " << i * 10
              << R"(], "components": [
                {"type": "CapsuleCollider", "_radius": 0.3, "_height": 1.8, "_center": [0, 0.9, 0]},
                {"type": "Animator"}, {"type": "EnemyAnimation", "_animator": "."},
                {"type": "Enemy", "_target": "/Follower/Runner", "_enemyAnimation": ".", "_hitDistance": 2,
                 "_takeSwordDelay": 0.1, "_attackAnimationDelay": 0.3, "_attackDelay": 0.2, "_sword": "Sword",
                 "_hand": "Hand", "_brokenModel": "templates/broken.json"}],
              "children": [{"name": "Sword"}, {"name": "Hand"}]})";
        }
        s << "]}";
        // Each temporary stream closes at the end of its statement, so both files are fully
        // written before LoadContent is given the directory.
        std::ofstream(dir / "scenes/stretch.json") << s.str();
        std::ofstream(dir / "templates/broken.json") << R"({"name": "Broken"})";
        world.Get<SceneManager>().SetContent(LoadContent(dir));
        world.Get<SceneManager>().LoadScene("scenes/stretch.json");
        world.Step();
        world.Step();
    }
    ~Stretch() { fs::remove_all(dir); }
};

// One frame of the stretch (1/60 s).
void BM_StretchFrame(benchmark::State& state) {
    Stretch stretch;
    // Checked before the loop, since a path of another size would still give a time, but for a
    // different workload.
    if (stretch.world.Find("Path")->GetComponent<Path>()->Points().size() != 2001) {
        state.SkipWithError("the path is not sampled to 2,001 points");
        return;
    }
    for (auto _ : state) stretch.world.Step();
    if (stretch.world.Find("Swordsman") == nullptr) state.SkipWithError("the swordsmen were reached");
    const auto& run = *stretch.world.Find("Follower")->GetComponent<game::Movement>();
    
    if (run.Time() <= 0) state.SkipWithError("the runner did not go along the path");
    state.counters["laps"] = run.Time();
}
BENCHMARK(BM_StretchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
