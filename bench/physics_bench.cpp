/*
 * Times rays, sphere overlaps and fixed steps against a field of static colliders. BuildArena lays
 * the field from a seeded Random, so each run of a benchmark meets the same layout. The query
 * benchmarks draw 256 probes beforehand and cycle through them, while the step benchmarks move
 * kinematic bodies by their transforms and then call Physics::Step. The counters report how much
 * the queries found, which shows whether two timings did comparable work.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"
#include "host/services/Random.h"

namespace {

using namespace host;

constexpr float kArena = 100;

// `count` static colliders of all three shapes on a floor, on layers 0-7, as densely packed as
// 1,000 on the 100 x 100 arena. Returns the props' transforms.
std::vector<Transform*> BuildArena(World& world, Random& random, int count = 1000) {
    // The area grows with the count, so the side grows with its square root: 4,000 colliders get a
    // side of 200, 250 get 50.
    const float size = kArena * std::sqrt(float(count) / 1000);
    GameObject& floor = world.CreateGameObject("floor");
    // The floor is 1 thick, so its top lies at y = 0 and the 2-high boxes centred at y = 1 stand
    // on it.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({size, 1, size});
    std::vector<Transform*> props;
    // The floor is one of the `count`, so a count of 1,000 returns 999 props.
    for (int i = 0; i < count - 1; ++i) {
        GameObject& o = world.CreateGameObject("prop");
        props.push_back(&o.GetTransform());
        // Layers repeat every 8 props and shapes every 3, so each shape turns up on each layer
        // within 24 props.
        o.SetLayer(i % 8);
        // Braced lists are evaluated left to right, so x is drawn before z and a seed fixes the
        // layout. Adding, removing or reordering draws changes everything placed after them.
        o.GetTransform().SetPosition({random.Range(-size / 2, size / 2), 1, random.Range(-size / 2, size / 2)});
        o.GetTransform().SetRotation(Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0));
        switch (i % 3) {
            case 0: o.AddComponent<BoxCollider>().SetSize({random.Range(0.5f, 3.0f), 2, random.Range(0.5f, 3.0f)}); break;
            case 1: o.AddComponent<SphereCollider>().SetRadius(random.Range(0.3f, 1.5f)); break;
            default: o.AddComponent<CapsuleCollider>().SetRadius(random.Range(0.3f, 0.8f)); break;
        }
    }
    return props;
}

// Covers the 100 x 100 arena of 1,000 colliders, whatever size was built, at the height of the
// props' centres. BM_QueryScaling draws its own points because its arena varies in size.
Vector3 RandomPoint(Random& random) {
    return {random.Range(-kArena / 2, kArena / 2), 1, random.Range(-kArena / 2, kArena / 2)};
}

void BM_Raycast(benchmark::State& state) {
    World world;
    Random random(1);
    BuildArena(world, random);
    Physics& physics = world.Get<Physics>();
    // Drawn before the loop so that random numbers and trigonometry stay out of the timing.
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 256; ++i) {
        float angle = random.Range(0.0f, 6.2831853f);
        // The direction is horizontal and of unit length, so the ray stays at the height of the
        // props' centres.
        rays.push_back({RandomPoint(random), {std::cos(angle), 0, std::sin(angle)}});
    }
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // The mask wraps the index because 256 is a power of two: query 256 uses ray 0 again.
        // Another number of rays would need another mask.
        const auto& [origin, direction] = rays[i++ & 255];
        hits += physics.Raycast(origin, direction, 50, Physics::kAllLayers, hit);
    }
    state.counters["hit%"] = 100.0 * double(hits) / double(state.iterations());
}
BENCHMARK(BM_Raycast);

void BM_OverlapSphereRadius10(benchmark::State& state) {
    World world;
    Random random(2);
    BuildArena(world, random);
    Physics& physics = world.Get<Physics>();
    std::vector<Vector3> centers;
    for (int i = 0; i < 256; ++i) centers.push_back(RandomPoint(random));
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        auto colliders = physics.OverlapSphere(centers[i++ & 255], 10, Physics::kAllLayers);
        found += colliders.size();
        benchmark::DoNotOptimize(colliders.data());
    }
    // The mean number of colliders per query.
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_OverlapSphereRadius10);

// Kinematic capsules on the zombie layer, placed at random in the arena.
std::vector<Transform*> AddWalkers(World& world, Random& random, int count) {
    std::vector<Transform*> walkers;
    for (int i = 0; i < count; ++i) {
        GameObject& o = world.CreateGameObject("zombie");
        // Layer 9 lies outside the props' layers 0-7.
        o.SetLayer(9);
        o.GetTransform().SetPosition(RandomPoint(random));
        o.AddComponent<CapsuleCollider>();
        o.AddComponent<Rigidbody>().SetKinematic(true);
        walkers.push_back(&o.GetTransform());
    }
    return walkers;
}

// Each walker takes one step along its own circle.
void Walk(const std::vector<Transform*>& walkers, int step) {
    const float phase = float(step) * 0.02f;
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        const float a = phase + float(i);
        walkers[i]->Translate({0.05f * std::cos(a), 0, 0.05f * std::sin(a)});
    }
}

// 200 kinematic capsules walking in circles and 50 trigger bullets crossing the arena, over
// the 1,000-collider arena; each iteration moves them all and runs one fixed step.
void BM_StepKinematicCapsulesAndBullets(benchmark::State& state) {
    World world;
    Random random(3);
    BuildArena(world, random);
    Physics& physics = world.Get<Physics>();
    std::vector<Transform*> walkers = AddWalkers(world, random, 200);
    std::vector<Transform*> bullets;
    for (int i = 0; i < 50; ++i) {
        GameObject& o = world.CreateGameObject("bullet");
        o.SetLayer(10);
        o.GetTransform().SetPosition(RandomPoint(random));
        o.GetTransform().SetRotation(Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0));
        auto& s = o.AddComponent<SphereCollider>();
        s.SetRadius(0.1f);
        s.SetTrigger(true);
        o.AddComponent<Rigidbody>().SetKinematic(true);
        bullets.push_back(&o.GetTransform());
    }
    int step = 0;
    for (auto _ : state) {
        Walk(walkers, step++);
        for (Transform* b : bullets) {
            // Half a unit per step of 0.02 s is 25 units a second.
            Vector3 p = b->Position() + b->Forward() * 0.5f;
            // A bullet that leaves the arena restarts at its centre with its heading kept, so all
            // 50 stay among the colliders. Flying along an axis, it is back at the edge after
            // about 100 steps.
            if (std::abs(p.x) > kArena / 2 || std::abs(p.z) > kArena / 2) p = {0, 1, 0};
            b->SetPosition(p);
        }
        physics.Step(0.02f);
    }
}
BENCHMARK(BM_StepKinematicCapsulesAndBullets)->Unit(benchmark::kMicrosecond);

// Queries over 250 to 16,000 static colliders (range 0), either over an unmoved scene or after one
// collider's transform moved before each query (range 1), rays (range 2 = 0) or radius-3 overlaps.
void BM_QueryScaling(benchmark::State& state) {
    World world;
    Random random(4);
    const int count = static_cast<int>(state.range(0));
    const bool moved = state.range(1) != 0;
    const bool ray = state.range(2) == 0;
    std::vector<Transform*> props = BuildArena(world, random, count);
    const float size = kArena * std::sqrt(float(count) / 1000);
    Physics& physics = world.Get<Physics>();
    // Spread over the scaled arena, so the density around a probe stays alike from 250 to 16,000
    // colliders.
    std::vector<std::pair<Vector3, Vector3>> probes;
    for (int i = 0; i < 256; ++i) {
        float angle = random.Range(0.0f, 6.2831853f);
        probes.push_back({{random.Range(-size / 2, size / 2), 1, random.Range(-size / 2, size / 2)},
                          {std::cos(angle), 0, std::sin(angle)}});
    }
    // With the counts registered below, the middle prop is a sphere each time (index 124 for 250,
    // 499 for 1,000), so the moved shape does not differ between sizes.
    Transform& mover = *props[props.size() / 2];
    const Vector3 home = mover.Position();
    std::size_t i = 0, found = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // The height alternates between home and home + 0.01, so from the second query on each
        // write really changes the position, yet the prop never drifts away.
        if (moved) mover.SetPosition(home + Vector3(0, 0.01f * float(i & 1), 0));
        const auto& [origin, direction] = probes[i++ & 255];
        if (ray) {
            found += physics.Raycast(origin, direction, 50, Physics::kAllLayers, hit);
        } else {
            auto colliders = physics.OverlapSphere(origin, 3, Physics::kAllLayers);
            found += colliders.size();
            benchmark::DoNotOptimize(colliders.data());
        }
    }
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_QueryScaling)
    ->ArgNames({"colliders", "moved", "overlap"})
    ->ArgsProduct({{250, 1000, 4000, 16000}, {0, 1}, {0, 1}});

// One fixed step with 0-800 kinematic capsules walking (range 1), over 1,000 static colliders or
// none (range 0): what colliders that never move cost a step.
void BM_StepOverStatics(benchmark::State& state) {
    World world;
    Random random(5);
    // With 0 there is no floor either; the walkers are kinematic and need none. Skipping the arena
    // also skips its random draws, so the walkers start at other spots than with statics.
    if (state.range(0) > 0) BuildArena(world, random, static_cast<int>(state.range(0)));
    Physics& physics = world.Get<Physics>();
    // With 0 capsules Walk does nothing and the time is that of the step itself.
    std::vector<Transform*> walkers = AddWalkers(world, random, static_cast<int>(state.range(1)));
    int step = 0;
    for (auto _ : state) {
        Walk(walkers, step++);
        physics.Step(0.02f);
    }
}
BENCHMARK(BM_StepOverStatics)
    ->ArgNames({"statics", "capsules"})
    ->ArgsProduct({{0, 1000}, {0, 100, 200, 400, 800}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
