#include <imgui.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "host/content/ContentLibrary.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "host/scene/SceneManager.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "view/SceneDrawer.h"
#include "view/ScreenFit.h"
#include "view/UiDrawer.h"
#include "view/Window.h"

// The window's draw cost: the training ground's arena with 200 standing characters, each with
// its hit-point bar, drawn at 1280 x 720. Needs a display: run it under xvfb-run with
// LIBGL_ALWAYS_SOFTWARE=1 for the software renderer.
namespace {

using namespace host;

constexpr int kCrowd = 200;

struct Stage {
    std::unique_ptr<view::Window> window;
    std::unique_ptr<view::SceneDrawer> scene;
    std::unique_ptr<view::UiDrawer> ui;
    World world;
};

Stage* Open() {
    static std::unique_ptr<Stage> stage;
    static std::string failure;
    if (stage || !failure.empty()) return stage.get();
    try {
        auto s = std::make_unique<Stage>();
        s->window = std::make_unique<view::Window>(1280, 720, "view bench");
        s->scene = std::make_unique<view::SceneDrawer>();
        s->ui = std::make_unique<view::UiDrawer>(s->window->TextFont());
        auto& scenes = s->world.Get<SceneManager>();
        scenes.SetContent(LoadContent(ROTWAVE_SOURCE_DIR "/content"));
        scenes.LoadScene("scenes/training_ground.json");
        s->world.Step();
        const auto skin = Material::Create("Zombie");
        skin->SetColor({0.45f, 0.75f, 0.3f, 1});
        for (int i = 0; i < kCrowd; ++i) {
            GameObject& z = s->world.CreateGameObject("Zombie");
            z.GetTransform().SetPosition({-10.5f + static_cast<float>(i % 20) * 1.1f, 0, -10.5f + static_cast<float>(i / 20) * 2.2f});
            GameObject& mesh = s->world.CreateGameObject("Mesh");
            mesh.GetTransform().SetParent(&z.GetTransform(), false);
            mesh.GetTransform().SetLocalPosition({0, 0.9f, 0});
            mesh.GetTransform().SetLocalScale({0.7f, 0.9f, 0.7f});
            auto& r = mesh.AddComponent<Renderer>();
            r.SetMesh(Renderer::Mesh::Capsule);
            r.SetSharedMaterial(skin);
            GameObject& bar = s->world.CreateGameObject("HealthBar");
            bar.GetTransform().SetParent(&z.GetTransform(), false);
            bar.GetTransform().SetLocalPosition({0, 2.2f, 0});
            bar.AddComponent<Canvas>().SetMode(Canvas::RenderMode::WorldSpace);
            for (const char* part : {"Back", "Bar"}) {
                GameObject& p = s->world.CreateGameObject(part);
                p.GetTransform().SetParent(&bar.GetTransform(), false);
                p.AddComponent<RectTransform>().SetSize({120, 18});
                p.AddComponent<Image>().SetColor(part[1] == 'a' ? Color{0, 0, 0, 0.5f} : Color{0.9f, 0.2f, 0.15f, 1});
            }
        }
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
