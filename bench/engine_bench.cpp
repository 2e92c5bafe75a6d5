#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/camera/Camera.h"
#include "host/services/Random.h"
#include "host/tween/Sequence.h"
#include "host/tween/Tween.h"
#include "host/tween/TweenManager.h"

namespace {

using namespace host;

class Spinner : public Component {
    RW_COMPONENT(Spinner)
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.0f; }
};

class Idle : public Component {
    RW_COMPONENT(Idle)
};

Routine EveryFrame(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame{};
    }
}

// Cost of one frame divided by the number of updated components.
void BM_ComponentUpdate(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateGameObject("o").AddComponent<Spinner>();
    world.Step();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ComponentUpdate)->Arg(10000);

// Cost of one frame divided by the number of routines resumed in it.
void BM_RoutineResume(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    Idle& owner = world.CreateGameObject("o").AddComponent<Idle>();
    int counter = 0;
    for (int i = 0; i < n; ++i) owner.StartRoutine(EveryFrame(&counter));
    world.Step();
    for (auto _ : state) world.Step();
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

// One update of n endless position tweens (each on its own object), divided by n.
void BM_TweenUpdateMove(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform& t = world.CreateGameObject("o").GetTransform();
        Tween::Move(t, {1, 2, 3}, 1.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
    TweenManager& tweens = world.Tweens();
    tweens.Update(TweenUpdate::Normal, 1.0f / 60);
    for (auto _ : state) tweens.Update(TweenUpdate::Normal, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdateMove)->Arg(10000);

// The same through getter/setter tweens of plain floats.
void BM_TweenUpdateFloat(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(n));
    for (float& v : values) {
        float* p = &v;
        Tween::To(world, [p] { return *p; }, [p](float x) { *p = x; }, 10, 2).SetLoops(-1);
    }
    TweenManager& tweens = world.Tweens();
    tweens.Update(TweenUpdate::Normal, 1.0f / 60);
    for (auto _ : state) tweens.Update(TweenUpdate::Normal, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdateFloat)->Arg(10000);

// Rotation tweens adding a turn about the object's own axis (the spinning props' kind).
void BM_TweenUpdateRotate(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform& t = world.CreateGameObject("o").GetTransform();
        Tween::LocalRotate(t, {0, 360, 0}, 2, RotateMode::LocalAxisAdd).SetLoops(-1).SetEase(Ease::Linear);
    }
    TweenManager& tweens = world.Tweens();
    tweens.Update(TweenUpdate::Normal, 1.0f / 60);
    for (auto _ : state) tweens.Update(TweenUpdate::Normal, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdateRotate)->Arg(10000);

// Whole frames of a world whose only work is n running rotation tweens, divided by n (the
// engine modules see n moved transforms too).
void BM_TweenFrame(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform& t = world.CreateGameObject("o").GetTransform();
        Tween::LocalRotate(t, {0, 360, 0}, 2, RotateMode::LocalAxisAdd).SetLoops(-1).SetEase(Ease::Linear);
    }
    world.Step();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame)->Arg(10000);

// n/2 endless sequences of two moves each: cost per held tween.
void BM_SequenceUpdate(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n / 2; ++i) {
        Transform& t = world.CreateGameObject("o").GetTransform();
        Sequence::Create(world)
            .Append(Tween::Move(t, {1, 0, 0}, 1))
            .Append(Tween::Move(t, {0, 0, 0}, 1))
            .SetLoops(-1);
    }
    TweenManager& tweens = world.Tweens();
    tweens.Update(TweenUpdate::Normal, 1.0f / 60);
    for (auto _ : state) tweens.Update(TweenUpdate::Normal, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequenceUpdate)->Arg(10000);

// Whole frames of n objects with an updating component each (range 0), by churn (range 1):
// 0 none; 1 8 objects spawned and 8 random ones destroyed every frame; 2 none, but on a world
// whose objects have all been replaced once before, so they lie in memory as a churning world's
// do. Churn 1 starts from such a world too, so every size is measured in its steady state.
// 1 against 0 is what the churn adds; 1 against 2 the spawning and destroying alone, 2 against 0
// what scattered objects cost the update.
void BM_FrameChurn(benchmark::State& state) {
    World world;
    Random random(1);
    const int n = static_cast<int>(state.range(0));
    const int churn = static_cast<int>(state.range(1));
    std::vector<GameObject*> objects;
    for (int i = 0; i < n; ++i) {
        objects.push_back(&world.CreateGameObject("o"));
        objects.back()->AddComponent<Spinner>();
    }
    auto make = [&](std::size_t at) {
        objects[at] = &world.CreateGameObject("o");
        objects[at]->AddComponent<Spinner>();
    };
    if (churn != 0) {
        // In random order and batches: each batch is freed, then made again in the memory it left.
        std::vector<std::size_t> order(objects.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        for (std::size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
        for (std::size_t from = 0; from < order.size(); from += 1000) {
            const std::size_t to = std::min(order.size(), from + 1000);
            for (std::size_t i = from; i < to; ++i) world.Destroy(objects[order[i]]);
            world.Step();
            for (std::size_t i = from; i < to; ++i) make(order[i]);
        }
    }
    world.Step();
    for (auto _ : state) {
        if (churn == 1) {
            for (int k = 0; k < 8; ++k) {
                const auto at = static_cast<std::size_t>(random.Range(0, n));
                world.Destroy(objects[at]);
                make(at);
            }
        }
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameChurn)->ArgNames({"objects", "churn"})->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}});

// What churn costs at any world size: frames of a world of nothing else in which k objects with
// an updating component are made and the k made the frame before are destroyed (range 0; 0
// gives the empty frame). Per object made.
void BM_SpawnAndDestroy(benchmark::State& state) {
    World world;
    const int k = static_cast<int>(state.range(0));
    std::vector<GameObject*> made;
    for (auto _ : state) {
        for (GameObject* o : made) world.Destroy(o);
        made.clear();
        for (int i = 0; i < k; ++i) {
            made.push_back(&world.CreateGameObject("o"));
            made.back()->AddComponent<Spinner>();
        }
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * std::max(k, 1));
}
BENCHMARK(BM_SpawnAndDestroy)->Arg(0)->Arg(8);

// A component type the game looks up through the world's kept lists (FirstOfType), as it does
// its widgets and managers.
class Marker : public Component {
    RW_COMPONENT(Marker)
};

// Frames of 1,000 objects with an updating component, a main camera and m marked objects
// (range 0), with the camera and the first marker looked up each frame, by churn (range 1): 0
// none; 1 every frame 8 updating and 8 marked objects, picked at random, are replaced. Every
// component made or destroyed is checked against the kept lists, and a marker is also added to
// and removed from the markers' list: 1 against 0 is what that churn adds as the list grows.
void BM_IndexedChurn(benchmark::State& state) {
    World world;
    Random random(1);
    const int m = static_cast<int>(state.range(0));
    const bool churn = state.range(1) != 0;
    GameObject& eye = world.CreateGameObject("camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    std::vector<GameObject*> spinners, markers;
    auto spinner = [&] {
        GameObject& o = world.CreateGameObject("o");
        o.AddComponent<Spinner>();
        return &o;
    };
    auto marker = [&] {
        GameObject& o = world.CreateGameObject("marker");
        o.AddComponent<Marker>();
        return &o;
    };
    for (int i = 0; i < 1000; ++i) spinners.push_back(spinner());
    for (int i = 0; i < m; ++i) markers.push_back(marker());
    world.Step();
    for (auto _ : state) {
        if (churn) {
            for (int k = 0; k < 8; ++k) {
                auto& s = spinners[static_cast<std::size_t>(random.Range(0, 1000))];
                world.Destroy(s);
                s = spinner();
                auto& t = markers[static_cast<std::size_t>(random.Range(0, m))];
                world.Destroy(t);
                t = marker();
            }
        }
        benchmark::DoNotOptimize(Camera::Main(world));
        benchmark::DoNotOptimize(world.FirstOfType<Marker>());
        world.Step();
    }
}
BENCHMARK(BM_IndexedChurn)->ArgNames({"markers", "churn"})->ArgsProduct({{100, 1000, 10000}, {0, 1}});

// The main camera among n objects, the camera made last.
void BM_CameraMain(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("o").AddComponent<Idle>();
    GameObject& eye = world.CreateGameObject("camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    world.Step();
    for (auto _ : state) benchmark::DoNotOptimize(Camera::Main(world));
}
BENCHMARK(BM_CameraMain)->Arg(10000)->Arg(100000);

// The first Spinner among n other components, the Spinner made last.
void BM_FindObjectOfType(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("o").AddComponent<Idle>();
    world.CreateGameObject("target").AddComponent<Spinner>();
    world.Step();
    for (auto _ : state) benchmark::DoNotOptimize(world.FindObjectOfType<Spinner>());
}
BENCHMARK(BM_FindObjectOfType)->Arg(3000);

// The same through the world's kept list of Spinners.
void BM_FirstOfType(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("o").AddComponent<Idle>();
    world.CreateGameObject("target").AddComponent<Spinner>();
    world.Step();
    for (auto _ : state) benchmark::DoNotOptimize(world.FirstOfType<Spinner>());
}
BENCHMARK(BM_FirstOfType)->Arg(3000)->Arg(100000);

}  // namespace
