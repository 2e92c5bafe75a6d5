/*
 * Times the drawing of one crowded scene, both its 3D part and its interface, in a real window.
 * The window, drawers and world are built on first use and kept for later runs of the benchmark
 * function. The world is stepped only during that setup, so each timed iteration draws the same
 * state.
 */
#include <imgui.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "host/content/ContentLibrary.h"
#include "host/content/Instantiate.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "view/SceneDrawer.h"
#include "view/ScreenFit.h"
#include "view/UiDrawer.h"
#include "view/Window.h"

// The window's draw cost: the arena scene with 200 zombies of the bundled template added, each
// with its floating hit-point bar, drawn at 1280 x 720 (the frame is held still while drawing). Needs a display: run it under xvfb-run with
// LIBGL_ALWAYS_SOFTWARE=1 for the software renderer.
namespace {

using namespace host;

constexpr int kCrowd = 200;

// Members are destroyed in reverse order: the world goes first, then the two drawers, and the
// window last, after everything created with it.
struct Stage {
    std::unique_ptr<view::Window> window;
    std::unique_ptr<view::SceneDrawer> scene;
    std::unique_ptr<view::UiDrawer> ui;
    World world;
};

Stage* Open() {
    // Both outlive the call: a finished stage is handed out again, and a recorded failure makes
    // later calls return null without another attempt. The caller must not delete the pointer.
    static std::unique_ptr<Stage> stage;
    static std::string failure;
    if (stage || !failure.empty()) return stage.get();
    try {
        // Built in a local so that a throw partway destroys the partial stage and leaves the
        // static one null.
        auto s = std::make_unique<Stage>();
        s->window = std::make_unique<view::Window>(1280, 720, "view bench");
        s->scene = std::make_unique<view::SceneDrawer>();
        s->ui = std::make_unique<view::UiDrawer>(s->window->TextFont());
        const std::shared_ptr<ContentLibrary> content = LoadContent(ROTWAVE_SOURCE_DIR "/content");
        auto& scenes = s->world.Get<SceneManager>();
        scenes.SetContent(content);
        scenes.LoadScene("scenes/arena.json");
        s->world.Step();
        std::vector<ContentError> errors;
        const Template zombie = content->LoadTemplate("templates/zombies/zombie.json", errors);
        if (!errors.empty()) throw std::runtime_error(errors.front().ToString());
        for (int i = 0; i < kCrowd; ++i) {
            // Rows of 20, with i / 20 as whole-number division: i = 25 is column 5 of row 1, at x
            // = -5.5 and z = -5.6. The 200 fill 10 rows.
            const Vector3 at{-11.5f + static_cast<float>(i % 20) * 1.2f, 0, -8 + static_cast<float>(i / 20) * 2.4f};
            if (!Instantiate(s->world, zombie, at, Quaternion::Identity())) throw std::runtime_error("no zombie");
        }
        // Their bars appear on their first frame.
        s->world.Step();
        stage = std::move(s);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    return stage.get();
}

void DrawCrowd(benchmark::State& state) {
    Stage* s = Open();
    if (!s) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    // Kept outside the loop so the last frame's figures are still there for the counter.
    view::SceneDrawer::Stats stats;
    for (auto _ : state) {
        const view::ScreenFit fit = view::ScreenFit::Of(s->window->Width(), s->window->Height(), s->world.GetTime().ScreenWidth(),
                                                        s->world.GetTime().ScreenHeight());
        s->window->Poll();
        s->window->BeginFrame();
        s->window->SetViewport(fit);
        stats = s->scene->Draw(s->world);
        s->ui->Draw(s->world, fit, nullptr, *ImGui::GetBackgroundDrawList());
        s->window->EndFrame();
        s->window->Finish();
        s->window->Present();
    }
    state.counters["shapes"] = stats.shapes;
    state.SetLabel(s->window->Renderer());
}
BENCHMARK(DrawCrowd)->Unit(benchmark::kMillisecond);

}  // namespace
