#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/navigation/Navigation.h"
#include "host/navigation/NavigationArea.h"

namespace {

using namespace host;

constexpr float kFrame = 1.0f / 60.0f;

// A 60 x 60 arena with a ring of 16 pillars between the agents and the target's circle.
void Furnish(World& world) {
    auto area = [&](NavigationAreaKind kind, Vector3 at, Vector3 size) {
        auto& a = world.CreateGameObject("area").AddComponent<NavigationArea>();
        a.GetTransform().SetPosition(at);
        a.SetKind(kind);
        a.SetSize(size);
    };
    area(NavigationAreaKind::Walkable, {0, -0.5f, 0}, {60, 1, 60});
    for (int i = 0; i < 16; ++i) {
        const float a = i * 2 * 3.14159265f / 16;
        area(NavigationAreaKind::Obstacle, {14 * std::cos(a), 1.5f, 14 * std::sin(a)}, {1.5f, 3, 1.5f});
    }
}

Vector3 TargetAt(int frame) {
    const float t = frame * kFrame * 0.4f;
    return {6 * std::cos(t), 0, 6 * std::sin(t)};
}

// One navigation update of 200 agents that all re-target a moving point every frame, as chasing
// enemies do: destinations set, then the crowd steps and the objects are moved and turned.
void BM_NavigationUpdate200Chasers(benchmark::State& state) {
    World world;
    Furnish(world);
    Navigation& nav = world.Get<Navigation>();
    nav.Bake();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        auto& agent = world.CreateGameObject("zombie").AddComponent<NavMeshAgent>();
        const float a = i * 2 * 3.14159265f / 200;
        const float r = 18 + 2 * static_cast<float>(i % 5);
        agent.Warp({r * std::cos(a), 0, r * std::sin(a)});
        agents.push_back(&agent);
    }
    int frame = 0;
    auto step = [&] {
        const Vector3 target = TargetAt(frame++);
        for (NavMeshAgent* agent : agents) agent->SetDestination(target);
        nav.AfterUpdate(kFrame);
    };
    // Into the steady chase: paths planned and the pack gathered round the target.
    for (int i = 0; i < 60 * 8; ++i) step();
    for (auto _ : state) step();
    // Shows the pack really chases: moving, and gathered near the target.
    double speed = 0, distance = 0;
    const Vector3 target = TargetAt(frame);
    for (NavMeshAgent* agent : agents) {
        speed += agent->Velocity().Magnitude();
        distance += Vector3::Distance(agent->GetTransform().Position(), target);
    }
    state.counters["meanSpeed"] = speed / agents.size();
    state.counters["meanDistance"] = distance / agents.size();
    int onMesh = 0;
    for (NavMeshAgent* agent : agents) onMesh += agent->IsOnNavMesh() ? 1 : 0;
    state.counters["onMesh"] = onMesh;
}
BENCHMARK(BM_NavigationUpdate200Chasers)->Unit(benchmark::kMicrosecond);

void BM_BakeArena(benchmark::State& state) {
    World world;
    Furnish(world);
    Navigation& nav = world.Get<Navigation>();
    for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
}
BENCHMARK(BM_BakeArena)->Unit(benchmark::kMillisecond);

}  // namespace
