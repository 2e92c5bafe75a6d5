#include <benchmark/benchmark.h>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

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

}  // namespace
