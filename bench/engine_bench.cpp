#include <benchmark/benchmark.h>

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

// Whole frames of n objects with an updating component each (range 0), with or without 8 objects
// spawned and 8 random ones destroyed every frame (range 1).
void BM_FrameChurn(benchmark::State& state) {
    World world;
    Random random(1);
    const int n = static_cast<int>(state.range(0));
    const bool churn = state.range(1) != 0;
    std::vector<GameObject*> objects;
    for (int i = 0; i < n; ++i) {
        objects.push_back(&world.CreateGameObject("o"));
        objects.back()->AddComponent<Spinner>();
    }
    world.Step();
    for (auto _ : state) {
        if (churn) {
            for (int k = 0; k < 8; ++k) {
                auto at = static_cast<std::size_t>(random.Range(0, n));
                world.Destroy(objects[at]);
                objects[at] = &world.CreateGameObject("o");
                objects[at]->AddComponent<Spinner>();
            }
        }
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameChurn)->ArgNames({"objects", "churn"})->ArgsProduct({{1000, 10000, 100000}, {0, 1}});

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
