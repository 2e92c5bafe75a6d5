#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchKit.h"

#include "game/combat/Gun.h"
#include "game/enemies/EnemyController.h"
#include "host/content/ContentLibrary.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"

namespace {

using namespace host;

/// The bundled zombie templates and layer plan in a temporary folder, with an 80 × 80 arena
/// holding `count` fast and heavy zombies on rings around a player who cannot die, carries a
/// burst gun and has a trigger the zombies see. The zombies cannot die either, so all of them
/// stay awake for the whole run.
struct Folder : bench::OneSceneContent {
    explicit Folder(int count) : OneSceneContent("arena_bench", {"templates", "materials"}, "scenes/arena.json") {
        std::ofstream(dir / "templates/bench_bullet.json") << R"({"name": "Pellet", "layer": "Bullet", "components": [
            {"type": "SphereCollider", "_radius": 0.05, "_isTrigger": true}, {"type": "Rigidbody", "_isKinematic": true},
            {"type": "Bullet", "_layer": ["Enemy"], "_speed": 0.5}]})";
        std::string scene = R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 30, -30], "components": [{"type": "Camera"}, {"type": "CameraShaker"}]},
            {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "_size": [80, 0.5, 80]}, {"type": "NavigationArea"}]},
            {"name": "Player", "tag": "Player", "layer": "Player", "components": [
                {"type": "Body", "_hpCount": 1000000000},
                {"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]},
                {"type": "CapsuleCollider", "_isTrigger": true, "_radius": 0.5, "_height": 2, "_center": [0, 1, 0]},
                {"type": "Gun", "_bullet": "templates/bench_bullet.json", "_firePoint": "Muzzle", "infinityAmmo": true}],
             "children": [{"name": "Muzzle", "position": [0, 1.2, 0.6]}]})";
        for (int i = 0; i < count; ++i) {
            const float angle = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
            const float radius = 8 + 22 * std::sqrt(static_cast<float>(i + 1) / static_cast<float>(count));
            scene += R"(, {"template": "templates/zombies/)" + std::string(i % 4 == 0 ? "heavy" : "fast") +
                     R"(.json", "position": [)" + std::to_string(radius * std::cos(angle)) + ", 0, " +
                     std::to_string(radius * std::sin(angle)) + R"(], "components": [
                     {"type": "Body", "_hpCount": 1000000000},
                     {"type": "EnemyTargetDetector", "_searchRadius": 60, "_blockRaycastByObstacles": false}]})";
        }
        std::ofstream(dir / "scenes/arena.json") << scene << "]}";
    }
};

// Frames of an arena fight once every zombie is awake: the zombies chase the player, who walks a
// circle, and strike when they reach it, while the player's burst gun fires three pellets per
// shot at 4 shots a second, its muzzle sweeping round. The time is the whole frame (game logic,
// physics and navigation), measured per 60 Hz frame.
void BM_ArenaFight(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Folder folder(count);
    World world;
    SceneManager& scenes = world.Get<SceneManager>();
    scenes.SetContent(LoadContent(folder.dir));
    scenes.LoadScene("scenes/arena.json");
    world.Step();
    GameObject& player = *world.Find("Player");
    game::Gun& gun = *player.GetComponent<game::Gun>();
    auto params = std::make_shared<game::Gun::GunParametrs>();
    params->fireRate = 4;
    params->damage = 1;
    params->magazineCount = params->currentMagazineCount = 1000000;
    params->ammoCount = params->currentAmmoCount = -1;
    params->burst = true;
    params->burstCount = 3;
    gun.SetGunParams(params);
    auto drive = [&] {
        const float t = static_cast<float>(world.GetTime().GameTime());
        player.GetTransform().SetPosition({6 * std::cos(t * 0.6f), 0, 6 * std::sin(t * 0.6f)});
        player.GetTransform().SetEulerAngles({0, t * 90, 0});
        gun.Fire(nullptr, 0);
    };
    // Wake-up: every zombie finds the player and comes on.
    for (int i = 0; i < 180; ++i) {
        drive();
        world.Step();
    }
    int awake = 0;
    for (game::EnemyController* c : world.FindObjectsOfType<game::EnemyController>()) awake += c->Target() ? 1 : 0;
    bench::FrameTimes times;
    times.Run(state, world, drive);
    int attacking = 0;
    for (game::EnemyController* c : world.FindObjectsOfType<game::EnemyController>()) attacking += c->Captured() ? 1 : 0;
    state.counters["zombies_awake"] = awake;
    state.counters["attacking_at_end"] = attacking;
    times.Report(state);
    state.counters["us_per_zombie"] = 1000 * times.MeanMs() / count;
}
BENCHMARK(BM_ArenaFight)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
