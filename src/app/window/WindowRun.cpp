/*
 * Plays the game in a window: RunWindow prepares the options and lets SceneRun step the world,
 * while a Session hooked in through four callbacks draws it and passes on the person's input.
 * After each frame of the world, AfterFrame compares the game time handed out so far with a steady
 * clock, draws or skips, and sleeps until the next frame is due. Window events are polled only
 * inside Show, so quitting, pausing and touches are noticed only when a frame is drawn. Open has
 * to come before AfterFrame and Finish, which use the window and drawers it creates.
 */
#include <imgui.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include "app/Autopilot.h"
#include "app/OutputFile.h"
#include "app/Program.h"
#include "app/UsageError.h"
#include "app/WindowCommand.h"
#include "app/window/PersonInput.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "view/SceneDrawer.h"
#include "view/ScreenFit.h"
#include "view/UiDrawer.h"
#include "view/Window.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Behind by more than this many frames, the game slows down rather than racing to catch up.
constexpr int kMaxCatchUp = 4;
// In seconds. Lag up to this is caught up by running frames without sleeping; beyond it the
// schedule restarts from the present.
constexpr double kMaxLag = 0.25;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// 3.14159 with 2 digits gives "3.14". Text past 31 characters is cut off by snprintf rather than
// written beyond the buffer.
std::string Fixed(double v, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// The window side of a run: shows the world at the display's pace while SceneRun steps it, and
// hands the person's input to the world.
class Session {
public:
    // Neither argument is copied, so both must outlive the session; `screenshot` is null when none
    // was asked for.
    Session(const WindowOptions& options, OutputFile* screenshot) : _options(options), _screenshot(screenshot) {}

    void Open(host::World& world) {
        // A failure to create the window or the scene drawer is rethrown as a usage error with the
        // same message; the interface drawer is built outside the try because it needs the
        // finished window's font.
        try {
            _window = std::make_unique<view::Window>(_options.width, _options.height, "Rotwave");
            _scene = std::make_unique<view::SceneDrawer>();
        } catch (const std::runtime_error& e) {
            throw UsageError(e.what());
        }
        _ui = std::make_unique<view::UiDrawer>(_window->TextFont());
        _person.Attach(world);
        if (_options.autopilot) _autopilot.Attach(world);
        // The clock starts after the window and drawers exist, so the time spent creating them
        // doesn't count as lag.
        _start = Clock::now();
        _lastShown = _start;
    }

    // After every frame of the world: draw when on time, hold while paused, wait for the next.
    bool AfterFrame(host::World& world) {
        // `_due` sums the frame times: after 60 frames of 1/60 s it stands at 1 s after `_start`.
        _due += world.GetTime().FrameTime();
        // `_behind` grows only when the frame is late, as the first test short-circuits. Three
        // late frames in a row go undrawn, the fourth is drawn, and Show sets the count back to 0.
        if (Since(_start) < _due || ++_behind >= kMaxCatchUp) Show(world);
        // Show keeps polling here, which is how P, N or a quit can end the hold. Moving `_due` to
        // now each time keeps the pause from counting as lag afterwards.
        while (_paused && !_stepOnce && !_quit) {
            Show(world);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            _due = Since(_start);
        }
        // Cleared once the hold is passed, so one press of N lets a single frame through and the
        // next call holds again.
        _stepOnce = false;
        // With `_due` at 2.00 s, a clock at 1.99 sleeps 10 ms, one at 2.10 goes straight on and
        // keeps the 0.10 s to catch up, and one at 2.30 moves `_due` to 2.30.
        const double ahead = _due - Since(_start);
        if (ahead > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
        } else if (-ahead > kMaxLag) {
            _due = Since(_start);
        }
        return !_quit;
    }

    // The last frame: drawn once more and kept as the screenshot.
    void Finish(host::World& world, std::ostream& out) {
        Show(world, _screenshot != nullptr);
        const double meanMs = _drawn > 0 ? _drawSeconds / _drawn * 1000 : 0;
        out << "window: " << world.Get<host::SceneManager>().ActiveSceneName() << " for " << world.GetTime().FrameCount()
            << " frames (game time " << Fixed(world.GetTime().GameTime(), 2) << " s), drew " << _drawn << " frames at "
            << Fixed(meanMs, 2) << " ms a frame on " << _window->Renderer() << "\n";
    }

    // In RunWindow the session outlives the SceneRun, so leaving this to PersonInput's destructor
    // would detach only after the run is gone.
    void Close() {
        _person.Detach();
        _autopilot.Detach();
    }

private:
    void Show(host::World& world, bool capture = false) {
        _behind = 0;
        // One fit serves both the events and the drawing below, so touches are mapped with the
        // same placement the frame is drawn with.
        const view::ScreenFit fit = view::ScreenFit::Of(_window->Width(), _window->Height(), world.GetTime().ScreenWidth(),
                                                        world.GetTime().ScreenHeight());
        for (const view::WindowEvent& e : _window->Poll()) Handle(e, fit);

        const auto begin = Clock::now();
        _window->BeginFrame();
        _window->SetViewport(fit);
        _scene->Draw(world);
        // ImGui's background list is painted beneath its windows, which keeps the overlay above
        // the game's interface.
        _ui->Draw(world, fit, _person.Pressed(), *ImGui::GetBackgroundDrawList());
        if (_overlay) {
            view::OverlayInfo info;
            info.fps = _fps;
            info.gameTime = world.GetTime().GameTime();
            info.frameCostMs = _lastCost * 1000;
            info.level = world.Get<host::SceneManager>().ActiveSceneName();
            info.driver = _autopilotOn() ? "autopilot plays" : "you play";
            info.paused = _paused;
            view::DrawOverlay(info);
        }
        _window->EndFrame();
        _window->Finish();
        // Taken before Save and Present, so the cost covers neither the screenshot nor a wait for
        // the display.
        _lastCost = std::chrono::duration<double>(Clock::now() - begin).count();
        _drawSeconds += _lastCost;
        ++_drawn;
        if (capture) Save();
        _window->Present();
        const double gap = std::chrono::duration<double>(Clock::now() - _lastShown).count();
        _lastShown = Clock::now();
        // A running average: the first gap sets the rate, later ones weigh a tenth. At 60 fps, one
        // gap of 0.05 s gives 54 + 2 = 56. A zero gap is skipped, as it would divide by zero.
        if (gap > 0) _fps = _fps == 0 ? 1 / gap : _fps * 0.9 + 0.1 / gap;
    }

    // Needs a non-null `_screenshot`, which holds because Finish asks for a capture only then. An
    // empty encoding throws before a byte is written.
    void Save() {
        int w = 0, h = 0;
        const std::vector<unsigned char> rgba = _window->Capture(w, h);
        const std::string png = view::EncodePng(w, h, rgba);
        if (png.empty()) throw UsageError(_options.screenshotFile + ": cannot encode the screenshot");
        _screenshot->Stream().write(png.data(), static_cast<std::streamsize>(png.size()));
    }

    // Once the person has taken over this stays false for the rest of the run, since `_tookOver`
    // is never reset.
    bool _autopilotOn() const { return _options.autopilot && !_tookOver; }

    void Handle(const view::WindowEvent& e, const view::ScreenFit& fit) {
        using Kind = view::WindowEvent::Kind;
        if (e.kind == Kind::Quit) {
            _quit = true;
            return;
        }
        // Key repeats are left out, or holding P would flip the pause on and off.
        if (e.kind == Kind::KeyDown && !e.repeat) {
            if (e.overlayKey) {
                _overlay = !_overlay;
                return;
            }
            switch (e.key) {
                case host::Key::Escape: _quit = true; return;
                case host::Key::P: _paused = !_paused; return;
                case host::Key::N:
                    if (_paused) _stepOnce = true;
                    return;
                default: break;
            }
        }
        // The presses of these keys were consumed above, so their releases are kept from the game
        // too.
        if (e.kind == Kind::KeyUp && (e.key == host::Key::Escape || e.key == host::Key::P || e.key == host::Key::N)) return;
        // Any touch takes the game over from the autopilot.
        if (_person.Take(e, fit) && _autopilotOn()) {
            _autopilot.Detach();
            _tookOver = true;
        }
    }

    const WindowOptions& _options;
    OutputFile* _screenshot;
    // Declared before the drawers and therefore destroyed after them; the interface drawer was
    // built with this window's font.
    std::unique_ptr<view::Window> _window;
    std::unique_ptr<view::SceneDrawer> _scene;
    std::unique_ptr<view::UiDrawer> _ui;
    PersonInput _person;
    Autopilot _autopilot;
    Clock::time_point _start;
    Clock::time_point _lastShown;
    double _due = 0;
    int _behind = 0;
    bool _paused = false;
    bool _stepOnce = false;
    bool _quit = false;
    bool _overlay = true;
    bool _tookOver = false;
    double _fps = 0;
    double _lastCost = 0;
    double _drawSeconds = 0;
    int _drawn = 0;
};

}  // namespace

int RunWindow(const WindowOptions& options, std::ostream& out, std::ostream& err) {
    RunOptions run = options.run;
    // Without a scene name the run uses scene number 0, replacing whatever number the options
    // carried.
    if (run.scene.empty()) run.sceneNumber = 0;
    // Until the person quits, unless a number of frames is asked for.
    if (!run.frames) run.frames = std::numeric_limits<std::int64_t>::max() / 2;
    // Written beside its file and renamed into place once the run is done, as the run's own outputs.
    std::optional<OutputFile> screenshot;
    if (!options.screenshotFile.empty()) screenshot.emplace(options.screenshotFile, "screenshot");
    // Must be declared before `scene`: locals are destroyed in reverse order, so the session is
    // still there for as long as the callbacks that refer to it.
    Session session(options, screenshot ? &*screenshot : nullptr);
    SceneRun scene(run, out, err);
    scene.onReady = [&](host::World& world) { session.Open(world); };
    scene.onFrame = [&](host::World& world) { return session.AfterFrame(world); };
    scene.onFinish = [&](host::World& world) { session.Finish(world, out); };
    scene.onClose = [&](host::World&) { session.Close(); };
    scene.Run();
    // An exception from Run skips this, leaving the screenshot uncommitted. A store failure
    // doesn't: it only changes the exit code.
    if (screenshot) screenshot->Commit();
    return scene.StoreFailures() > 0 ? kExitStoreFailed : kExitOk;
}

}  // namespace app
