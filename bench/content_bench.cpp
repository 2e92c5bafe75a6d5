/*
 * Times three ways of getting content into use: spawning from a loaded template, cloning a live
 * object, and reading a 200-object scene from disk. Each benchmark writes its own temporary
 * content folder first and deletes it on return. The two spawning loops load the template once
 * before timing starts, so file access stays out of their figures, while the scene loop reads
 * through a new library on each pass.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "host/content/ContentLibrary.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/math/Math.h"

namespace {

using namespace host;

/// A spawned thing with a typical handful of authored fields (a bullet or a coin).
class Spawnling : public Component {
    RW_COMPONENT(Spawnling)
public:
    // These keys are the ones the bullet template in Folder writes, so a renamed key has to change
    // there too.
    static void Describe(TypeBuilder& t) {
        t.Field("speed", &Spawnling::speed, "")
            .Field("damage", &Spawnling::damage, "")
            .Field("label", &Spawnling::label, "")
            .Field("tint", &Spawnling::tint, "")
            .Field("hitOffsets", &Spawnling::hitOffsets, "")
            .Field("model", &Spawnling::model, "");
    }
    float speed = 1;
    int damage = 1;
    std::string label;
    Color tint;
    std::vector<Vector3> hitOffsets;
    Ref<Transform> model;
};

RW_REGISTER_COMPONENT(Spawnling);

struct Folder {
    std::filesystem::path dir;
    Folder() {
        // The process id keeps parallel runs apart, but every Folder in one process gets the same
        // path, so two must not be alive at once: the first to go would delete the other's files.
        dir = std::filesystem::temp_directory_path() / ("rotwave_content_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "templates/bullet.json") << R"({"name": "Bullet", "components": [
            {"type": "Spawnling", "speed": 40, "damage": 12, "label": "bullet", "tint": [1, 0.5, 0],
             "hitOffsets": [[0, 0, 0.1], [0, 0, -0.1]], "model": "Model"}],
          "children": [{"name": "Model", "children": [{"name": "Trail"}]}]})";
        std::string scene = R"({"objects": [)";
        for (int i = 0; i < 200; ++i) {
            // The comma goes before every entry but the first: i = 1 appends ,{"template":
            // "templates/bullet.json", "name": "B1", "position": [1, 0, 0]}.
            scene += (i ? "," : "") + std::string(R"({"template": "templates/bullet.json", "name": "B)") + std::to_string(i) +
                     R"(", "position": [)" + std::to_string(i) + ", 0, 0]}";
        }
        std::ofstream(dir / "scenes/many.json") << scene << "]}";
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

// The library is gone when this returns, so the template has to stay usable without it.
Template LoadBullet(const Folder& folder) {
    ContentLibrary library(folder.dir);
    std::vector<ContentError> errors;
    return library.LoadTemplate("templates/bullet.json", errors);
}

// Spawning a three-object template, destroyed in rounds of 256 at the end of a frame.
void BM_InstantiateTemplate(benchmark::State& state) {
    Folder folder;
    const Template bullet = LoadBullet(folder);
    World world;
    std::vector<GameObject*> made;
    for (auto _ : state) {
        made.push_back(Instantiate(world, bullet, Vector3(1, 2, 3), Quaternion::Identity()));
        // The clean-up runs inside the timed loop, so each spawn's figure carries its share of
        // Destroy and Step. After 1000 iterations three rounds have run and 232 objects are left
        // for the world to release.
        if (made.size() == 256) {
            for (GameObject* o : made) world.Destroy(o);
            made.clear();
            world.Step();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateTemplate);

// Cloning a live object of the same shape.
void BM_CloneLiveObject(benchmark::State& state) {
    Folder folder;
    const Template bullet = LoadBullet(folder);
    World world;
    // Kept out of `made`, so the clean-up rounds never destroy the object being cloned.
    GameObject& original = *Instantiate(world, bullet, Vector3::Zero(), Quaternion::Identity());
    std::vector<GameObject*> made;
    for (auto _ : state) {
        made.push_back(&Instantiate(original, Vector3(1, 2, 3), Quaternion::Identity()));
        if (made.size() == 256) {
            for (GameObject* o : made) world.Destroy(o);
            made.clear();
            world.Step();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CloneLiveObject);

// Reading a scene of 200 placed templates from disk into memory (no world).
void BM_ReadScene(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) {
        ContentLibrary library(folder.dir);
        std::vector<ContentError> errors;
        benchmark::DoNotOptimize(library.LoadScene("scenes/many.json", errors));
    }
}
BENCHMARK(BM_ReadScene)->Unit(benchmark::kMicrosecond);

}  // namespace
