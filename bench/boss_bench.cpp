#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchKit.h"

#include "game/bosses/BossBomb.h"
#include "game/bosses/BossController.h"
#include "host/content/ContentLibrary.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/services/Random.h"

namespace {

using namespace host;

/// The bundled templates and layer plan in a temporary folder, with a 60 × 60 arena holding the
/// level's warning circle and cracks and a player who cannot die.
struct Folder : bench::OneSceneContent {
    Folder() : OneSceneContent("boss_bench", {"templates", "materials", "guns"}, "scenes/bosses.json") {
        std::ofstream(dir / "scenes/bosses.json") << R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 30, -30], "components": [{"type": "Camera"}, {"type": "CameraShaker"}]},
            {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "_size": [60, 0.5, 60]}, {"type": "NavigationArea"}]},
            {"template": "templates/bosses/warning_circle.json"},
            {"template": "templates/bosses/cracks.json"},
            {"name": "Player", "tag": "Player", "layer": "Player", "components": [
                {"type": "Body", "_hpCount": 1000000000},
                {"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]}]}]})";
    }
};

// Frames of a fight with both bundled bosses (nothing shoots them) acting on a player
// who walks a circle, while bombs rain from above so that the scene always holds the live-bomb
// cap's worth, each with its shadow (one downward ray a bomb per frame). The time is the whole
// frame (game logic, physics, navigation), measured per 60 Hz frame.
void BM_BossFight(benchmark::State& state) {
    Folder folder;
    World world;
    SceneManager& scenes = world.Get<SceneManager>();
    scenes.SetContent(LoadContent(folder.dir));
    scenes.LoadScene("scenes/bosses.json");
    world.Step();
    std::vector<ContentError> errors;
    const Template bomb = scenes.Content()->LoadTemplate("templates/bosses/bomb.json", errors);
    GameObject& player = *world.Find("Player");
    int bosses = 0;
    for (const char* name : {"templates/bosses/boss_1.json", "templates/bosses/boss_2.json"}) {
        const Template boss = scenes.Content()->LoadTemplate(name, errors);
        GameObject* made = Instantiate(world, boss, {bosses * 8.0f - 4, 0, 8}, Quaternion::Identity());
        if (!made) continue;
        made->GetComponent<game::BossController>()->Activate(&player);
        ++bosses;
    }
    Random& random = world.GetRandom();
    auto drive = [&] {
        const float t = static_cast<float>(world.GetTime().GameTime());
        player.GetTransform().SetPosition({10 * std::cos(t * 0.4f), 0, 10 * std::sin(t * 0.4f)});
        for (int live = static_cast<int>(world.AllOfType<game::BossBomb>().size()); live < game::BossBomb::MaxLiveBombs; ++live) {
            Instantiate(world, bomb, {random.Range(-25.0f, 25.0f), random.Range(8.0f, 24.0f), random.Range(-25.0f, 25.0f)},
                        Quaternion::Identity());
        }
    };
    // Arrival: both bosses drop in and start their cycles.
    for (int i = 0; i < 240; ++i) {
        drive();
        world.Step();
    }
    bench::FrameTimes times;
    times.Run(state, world, drive);
    state.counters["bosses"] = bosses;
    state.counters["live_bombs_at_end"] = static_cast<double>(world.AllOfType<game::BossBomb>().size());
    times.Report(state);
}
BENCHMARK(BM_BossFight)->Unit(benchmark::kMillisecond)->Iterations(1800);

}  // namespace
