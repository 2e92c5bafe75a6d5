#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/navigation/NavMeshObstacle.h"
#include "host/navigation/Navigation.h"
#include "host/navigation/NavigationArea.h"

namespace {

using namespace host;

constexpr float kFrame = 1.0f / 60.0f;

// A 60 x 60 arena centred on `centre`, with a ring of 16 pillars between the agents and the
// target's circle.
void Furnish(World& world, Vector3 centre = {}) {
    auto area = [&](NavigationAreaKind kind, Vector3 at, Vector3 size) {
        auto& a = world.CreateGameObject("area").AddComponent<NavigationArea>();
        a.GetTransform().SetPosition(centre + at);
        a.SetKind(kind);
        a.SetSize(size);
    };
    area(NavigationAreaKind::Walkable, {0, -0.5f, 0}, {60, 1, 60});
    for (int i = 0; i < 16; ++i) {
        const float a = i * 2 * 3.14159265f / 16;
        area(NavigationAreaKind::Obstacle, {14 * std::cos(a), 1.5f, 14 * std::sin(a)}, {1.5f, 3, 1.5f});
    }
}

// Where arena g of `count` lies: on a square grid, apart by a 4-unit gap no agent crosses.
Vector3 ArenaCentre(int g, int count) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    return {64.0f * static_cast<float>(g % columns), 0, 64.0f * static_cast<float>(g / columns)};
}

// Where chaser i of n starts: on rings 18 to 29 units out, all on the 60 x 60 floor.
Vector3 RingSpot(int i, int n) {
    const float a = i * 2 * 3.14159265f / n;
    const float r = std::min(18 + 2 * static_cast<float>(i % 5) + static_cast<float>(i / 200), 29.0f);
    return {r * std::cos(a), 0, r * std::sin(a)};
}

Vector3 TargetAt(int frame) {
    const float t = frame * kFrame * 0.4f;
    return {6 * std::cos(t), 0, 6 * std::sin(t)};
}

// How the agents' discs meet, as shares of the smaller radius: pairs overlapping by over a
// tenth of it, the deepest overlap, and the pairs closer than a quarter radius apart (those the
// crowd keeps apart each frame), counted for both agents.
struct Overlaps {
    int pairs = 0;
    double deepest = 0;
    int contacts = 0;
};

Overlaps CountOverlaps(const std::vector<NavMeshAgent*>& agents) {
    Overlaps o;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const Vector3 a = agents[i]->GetTransform().Position();
        for (std::size_t k = i + 1; k < agents.size(); ++k) {
            const Vector3 b = agents[k]->GetTransform().Position();
            const float ra = agents[i]->Radius(), rb = agents[k]->Radius();
            const float dx = a.x - b.x, dz = a.z - b.z;
            const float share = (ra + rb - std::sqrt(dx * dx + dz * dz)) / std::min(ra, rb);
            if (share > 0.1f) ++o.pairs;
            if (share > -0.25f) o.contacts += 2;
            o.deepest = std::max(o.deepest, double(share));
        }
    }
    return o;
}

// One navigation update of n agents in packs of `pack`, each pack in an arena of its own and
// re-targeting its arena's moving point every frame, as chasing enemies do: destinations set,
// then the crowd steps and the objects are moved and turned.
void RunChase(benchmark::State& state, int n, int pack) {
    const int arenas = (n + pack - 1) / pack;
    World world;
    for (int g = 0; g < arenas; ++g) Furnish(world, ArenaCentre(g, arenas));
    Navigation& nav = world.Get<Navigation>();
    nav.Bake();
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> centres;
    for (int i = 0; i < n; ++i) {
        auto& agent = world.CreateGameObject("zombie").AddComponent<NavMeshAgent>();
        centres.push_back(ArenaCentre(i / pack, arenas));
        agent.Warp(centres.back() + RingSpot(i % pack, std::min(pack, n)));
        agents.push_back(&agent);
    }
    int frame = 0;
    auto step = [&] {
        const Vector3 target = TargetAt(frame++);
        for (int i = 0; i < n; ++i) agents[i]->SetDestination(centres[i] + target);
        nav.AfterUpdate(kFrame);
    };
    // Into the steady chase: paths planned and each pack gathered round its target.
    for (int i = 0; i < 60 * 10; ++i) step();
    const Overlaps overlaps = CountOverlaps(agents);
    state.counters["overlaps"] = overlaps.pairs;
    state.counters["deepest"] = overlaps.deepest;
    state.counters["contacts"] = double(overlaps.contacts) / n;
    for (auto _ : state) step();
    // Shows the packs really chase: moving, and gathered near their targets.
    double speed = 0, distance = 0;
    const Vector3 target = TargetAt(frame);
    for (int i = 0; i < n; ++i) {
        speed += agents[i]->Velocity().Magnitude();
        distance += Vector3::Distance(agents[i]->GetTransform().Position(), centres[i] + target);
    }
    state.counters["meanSpeed"] = speed / n;
    state.counters["meanDistance"] = distance / n;
    int onMesh = 0;
    for (NavMeshAgent* agent : agents) onMesh += agent->IsOnNavMesh() ? 1 : 0;
    state.counters["onMesh"] = onMesh;
    state.counters["perAgent"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// All chasers in one arena: the pack grows denser with its count.
void BM_NavigationUpdateChasers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RunChase(state, n, n);
}
BENCHMARK(BM_NavigationUpdateChasers)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

// Packs of 50, one arena each: the count grows, the density each agent sees does not.
void BM_NavigationUpdateChaserPacks(benchmark::State& state) { RunChase(state, static_cast<int>(state.range(0)), 50); }
BENCHMARK(BM_NavigationUpdateChaserPacks)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

// The same chase on the crowd alone, without the agents' objects: what of the cost is the
// crowd's own.
void BM_CrowdUpdateChasers(benchmark::State& state) {
    World world;
    Furnish(world);
    Navigation& nav = world.Get<Navigation>();
    nav.Bake();
    NavMeshCrowd& crowd = nav.Crowd();
    const int n = static_cast<int>(state.range(0));
    std::vector<NavMeshCrowd::AgentId> agents;
    for (int i = 0; i < n; ++i) agents.push_back(crowd.AddAgent(RingSpot(i, n), {}));
    int frame = 0;
    auto step = [&] {
        const Vector3 target = TargetAt(frame++);
        for (NavMeshCrowd::AgentId id : agents) crowd.SetDestination(id, target);
        crowd.Update(kFrame);
        for (NavMeshCrowd::AgentId id : agents) benchmark::DoNotOptimize(crowd.State(id));
    };
    for (int i = 0; i < 60 * 10; ++i) step();
    for (auto _ : state) step();
    state.counters["perAgent"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdUpdateChasers)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

// The arena's areas as the bake gets them.
struct ArenaBoxes {
    std::vector<NavBox> walkable, blocking;
    ArenaBoxes() {
        World world;
        Furnish(world);
        for (NavigationArea* area : world.AllOfType<NavigationArea>())
            (area->Kind() == NavigationAreaKind::Walkable ? walkable : blocking).push_back(area->WorldBox());
    }
};

// A bake of the arena from scratch (a mesh that has no tile of it yet) on 1 or 4 threads.
void BM_BakeArena(benchmark::State& state) {
    const ArenaBoxes boxes;
    for (auto _ : state) {
        NavMeshCrowd crowd;
        crowd.SetBakeThreads(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(crowd.Bake(boxes.walkable, boxes.blocking, {}));
        state.counters["tiles"] = crowd.LastBake().tiles;
    }
}
BENCHMARK(BM_BakeArena)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bake a reload of the same scene asks for: the same areas again.
void BM_BakeUnchangedArena(benchmark::State& state) {
    World world;
    Furnish(world);
    Navigation& nav = world.Get<Navigation>();
    nav.Bake();
    for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
    state.counters["built"] = nav.Crowd().LastBake().built;
}
BENCHMARK(BM_BakeUnchangedArena)->Unit(benchmark::kMillisecond);

// A carving obstacle (a 2 x 2 crate) moved to a new spot, and the update that re-carves the mesh.
void BM_RebakeMovedObstacle(benchmark::State& state) {
    World world;
    Furnish(world);
    auto& crate = world.CreateGameObject("crate").AddComponent<NavMeshObstacle>();
    crate.SetSize({2, 2, 2});
    crate.GetTransform().SetPosition({-20, 1, -20});
    Navigation& nav = world.Get<Navigation>();
    nav.Bake();
    nav.AfterUpdate(1);
    int i = 0;
    for (auto _ : state) {
        crate.GetTransform().SetPosition({-20 + 0.5f * float(i++ % 2), 1, -20});
        nav.AfterUpdate(1);
    }
    state.counters["built"] = nav.Crowd().LastBake().built;
}
BENCHMARK(BM_RebakeMovedObstacle)->Unit(benchmark::kMillisecond);

}  // namespace
