#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchKit.h"

#include "game/combat/Bullet.h"
#include "game/rides/RideController.h"
#include "host/content/ContentLibrary.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/ui/Slider.h"

namespace {

using namespace host;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("bench: no " + from + " in the ride scene");
    text.replace(at, from.size(), to);
}

/// The bundled content in a temporary folder, its ride level spawning a runner every 0.05 s.
/// The bench's runners are the bundled ride runner made unkillable and a little slower than the
/// car (which cruises at 3), so all of them keep chasing it for the whole run.
struct Folder {
    std::filesystem::path dir;
    Folder() {
        const std::filesystem::path source = std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content";
        dir = std::filesystem::temp_directory_path() / ("rotwave_ride_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(source, dir, std::filesystem::copy_options::recursive);
        std::string runner = Read(dir / "templates/zombies/runner.json");
        Replace(runner, R"("_hpCount": 3)", R"("_hpCount": 1000000000)");
        Replace(runner, R"("_speed": 4.5)", R"("_speed": 2.8)");
        std::ofstream(dir / "templates/bench_runner.json") << runner;
        std::string scene = Read(dir / "scenes/ride.json");
        Replace(scene, R"("_spawnDelay": 1.5)", R"("_spawnDelay": 0.05)");
        Replace(scene, R"("templates/zombies/runner.json")", R"("templates/bench_runner.json")");
        std::ofstream(dir / "scenes/ride.json") << scene;
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

// Frames of a ride once 150 runners chase the moving car: the player fires without end where
// the slider turns it, sweeping the arc once every 4 s. The time is the whole frame (game logic,
// physics and navigation), measured per 60 Hz frame.
void BM_RideChase(benchmark::State& state) {
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    Folder folder;
    World world;
    SceneManager& scenes = world.Get<SceneManager>();
    scenes.SetContent(LoadContent(folder.dir));
    scenes.LoadScene("scenes/ride.json");
    world.Step();
    // Board as the last wave trigger and the player's walk would have it; the captives stay
    // behind their gates in this run, so the ride goes without a squad.
    world.Destroy(*world.Find("Captives"));
    world.Step();
    world.Find("Car")->GetTransform().Find("TriggerSet")->GetGameObject().SetActive(true);
    const Vector3 car = world.Find("Car")->GetTransform().Position();
    world.Find("Player")->GetTransform().SetPosition(car + Vector3{0, 0, -2});
    game::RideController& ride = *world.Find("Ride")->GetComponent<game::RideController>();
    for (int i = 0; i < 60 * 30 && ride.Enemies().size() < count; ++i) world.Step();
    ride.StopSpawnEnemies();
    Slider* slider = world.FirstOfType<Slider>();
    auto sweep = [&] {
        const double t = world.GetTime().GameTime();
        if (slider) slider->SetValue(static_cast<float>(0.5 + 0.5 * std::sin(t * 1.57)));
    };
    for (int i = 0; i < 120; ++i) {
        sweep();
        world.Step();
    }
    bench::FrameTimes times;
    times.Run(state, world, sweep);
    state.counters["runners"] = static_cast<double>(ride.Enemies().size());
    state.counters["bullets_in_flight"] = static_cast<double>(world.AllOfType<game::Bullet>().size());
    times.Report(state);
}
BENCHMARK(BM_RideChase)->Arg(150)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
