#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/combat/Bullet.h"
#include "game/combat/TargetAIM.h"
#include "host/content/ContentLibrary.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/services/Random.h"

namespace {

namespace fs = std::filesystem;
using namespace host;

constexpr float kRadius = 30;

// A content folder with one scene: a floor, `walls` walls, `enemies` standing enemy bodies
// (trigger boxes on layer 9) within kRadius of the origin, a searcher at the origin, and a
// bullet template (on layer 11) that hits layer 9 and passes through `penetration` bodies.
// Without `gameLayers` every layer touches every other; with it, the bundled game's layer plan
// for these layers holds (bullets never touch bullets, enemies never touch enemies).
struct CombatScene {
    fs::path dir = fs::temp_directory_path() / ("rotwave_combat_bench_" + std::to_string(getpid()));
    World world;

    CombatScene(int enemies, int walls, int penetration, bool gameLayers = false) {
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        if (gameLayers) {
            std::ofstream(dir / "game.json") << R"({"scenes": ["scenes/combat.json"],
                "layers": {"8": "Player", "9": "Enemy", "11": "Bullet"},
                "ignore": [["Enemy", "Enemy"], ["Bullet", "Bullet"], ["Bullet", "Player"]]})";
        }
        Random random(7);
        std::ostringstream s;
        s << R"({"objects": [{"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [100, 1, 100]}]},
            {"name": "Searcher", "components": [{"type": "TargetAIM", "_layer": 512, "_obstacleLayer": 1, "_searchRadius": 30}]})";
        for (int i = 0; i < walls; ++i) {
            const Vector2 p = random.InsideUnitCircle() * kRadius;
            s << R"(, {"name": "Wall", "position": [)" << p.x << ", 1.5, " << p.y << R"(], "rotation": [0, )"
              << random.Range(0.0f, 180.0f) << R"(, 0], "components": [{"type": "BoxCollider", "_size": [3, 3, 0.5]}]})";
        }
        for (int i = 0; i < enemies; ++i) {
            const Vector2 p = random.InsideUnitCircle() * (kRadius - 1);
            s << R"(, {"name": "Enemy", "layer": 9, "position": [)" << p.x << ", 0, " << p.y
              << R"(], "components": [{"type": "BoxCollider", "_isTrigger": true, "_size": [0.8, 2, 0.8], "_center": [0, 1, 0]},
                 {"type": "Body", "_hpCount": 1000000}]})";
        }
        s << "]}";
        std::ofstream(dir / "scenes/combat.json") << s.str();
        std::ofstream(dir / "templates/bullet.json")
            << R"({"name": "Bullet", "layer": 11, "components": [{"type": "Rigidbody", "_isKinematic": true, "_useGravity": false},
                 {"type": "SphereCollider", "_radius": 0.1, "_isTrigger": true},
                 {"type": "Bullet", "_layer": 512, "_speed": 0.3, "_penetrationCount": )"
            << penetration << "}]}";
        // One physics step per frame, so a frame costs one fixed step.
        world.GetTime().SetFrameTime(0.02f);
        world.GetTime().SetFixedDeltaTime(0.02f);
        world.Get<SceneManager>().SetContent(LoadContent(dir));
        world.Get<SceneManager>().LoadScene("scenes/combat.json");
        world.Step();
        world.Step();
    }
    ~CombatScene() { fs::remove_all(dir); }

    Template BulletTemplate() {
        std::vector<ContentError> errors;
        return world.Get<SceneManager>().Content()->LoadTemplate("templates/bullet.json", errors);
    }
};

// One search of the player's target search: 200 enemies inside its radius of 30, 50 walls.
void BM_TargetSearch(benchmark::State& state) {
    CombatScene scene(200, 50, 0);
    game::TargetAIM& aim = *scene.world.Find("Searcher")->GetComponent<game::TargetAIM>();
    int found = 0;
    for (auto _ : state) {
        aim.Search();
        found += aim.Target() ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
    if (found != state.iterations()) state.SkipWithError("no target found");
}
BENCHMARK(BM_TargetSearch)->Unit(benchmark::kMicrosecond);

// One frame (one fixed step) with 300 bullets in flight through 200 bodies, each bullet passing
// through every body it meets; spent bullets are replaced between the timed frames.
void BulletsInFlight(benchmark::State& state, bool gameLayers) {
    CombatScene scene(200, 0, 1000, gameLayers);
    const Template bullet = scene.BulletTemplate();
    Random random(11);
    auto topUp = [&] {
        std::size_t flying = scene.world.FindObjectsOfType<game::Bullet>().size();
        for (; flying < 300; ++flying) {
            const Vector2 p = random.InsideUnitCircle() * kRadius;
            const Quaternion heading = Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0);
            Instantiate(scene.world, bullet, {p.x, 1, p.y}, heading)->GetComponent<game::Bullet>()->Fire(1, false);
        }
    };
    topUp();
    scene.world.Step();
    for (auto _ : state) {
        scene.world.Step();
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
    }
}

// Every layer touching every other: bullets also meet each other.
void BM_BulletsInFlight(benchmark::State& state) { BulletsInFlight(state, false); }
BENCHMARK(BM_BulletsInFlight)->Unit(benchmark::kMillisecond);

// On the game's layer plan, as bullets fly in the game.
void BM_BulletsInFlightOnTheGameLayers(benchmark::State& state) { BulletsInFlight(state, true); }
BENCHMARK(BM_BulletsInFlightOnTheGameLayers)->Unit(benchmark::kMillisecond);

}  // namespace
