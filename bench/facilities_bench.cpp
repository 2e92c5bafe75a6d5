#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/animation/Animator.h"
#include "host/camera/Camera.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/path/Path.h"

namespace {

using namespace host;

Path& RunnerPath(World& world, int points) {
    std::vector<Vector3> cp;
    for (int i = 0; i < points; ++i) cp.push_back({std::sin(i * 0.7f) * 8, 0, i * 10.0f});
    Path& path = world.CreateGameObject("path").AddComponent<Path>();
    path.SetControlPoints(cp);
    return path;
}

// A runner's per-frame query: point and direction at a time that keeps growing.
void BM_PathPointAndDirection(benchmark::State& state) {
    World world;
    Path& path = RunnerPath(world, static_cast<int>(state.range(0)));
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetPointAtTime(t));
        benchmark::DoNotOptimize(path.GetDirectionAtTime(t));
        t += 0.0007f;
    }
}
BENCHMARK(BM_PathPointAndDirection)->Arg(20)->Arg(200);

// Restore's snap back onto the path: a scan of every polyline piece.
void BM_PathClosestTime(benchmark::State& state) {
    World world;
    Path& path = RunnerPath(world, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(path.GetClosestTimeOnPath({3, 0, 55}));
}
BENCHMARK(BM_PathClosestTime)->Arg(20)->Arg(200);

// Hit-point bars look the main camera up every frame, among many objects.
void BM_CameraMainAndProject(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("o");
    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    for (auto _ : state) {
        Camera* c = Camera::Main(world);
        benchmark::DoNotOptimize(c->WorldToScreenPoint({1, 2, 30}));
    }
}
BENCHMARK(BM_CameraMainAndProject)->Arg(1000);

// The walk blend: two damped float writes per character per fixed step.
void BM_AnimatorDampedFloat(benchmark::State& state) {
    World world;
    Animator& a = world.CreateGameObject("hero").AddComponent<Animator>();
    float target = 1;
    for (auto _ : state) {
        a.SetFloat("velocityX", target, 0.05f, 0.02f);
        a.SetFloat("velocityZ", -target, 0.05f, 0.02f);
        target = -target;
    }
}
BENCHMARK(BM_AnimatorDampedFloat);

}  // namespace
