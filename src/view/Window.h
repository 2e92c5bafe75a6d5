#pragma once

#include <string>
#include <vector>

#include "host/input/Key.h"

struct ImFont;
struct SDL_Window;

namespace view {

struct ScreenFit;

/// What a person did to the window, in window points from its top-left corner.
struct WindowEvent {
    enum class Kind { Quit, PointerDown, PointerUp, PointerMove, KeyDown, KeyUp };
    Kind kind = Kind::Quit;
    float x = 0;
    float y = 0;
    /// The key as the game names it (None for keys it does not know).
    host::Key key = host::Key::None;
    /// F1, the overlay's own key.
    bool overlayKey = false;
    /// A key held long enough to repeat.
    bool repeat = false;
};

/// A desktop window with an OpenGL 3.3 core context (SDL2, functions through libepoxy) and
/// Dear ImGui set up over it, with a readable font for texts. One at a time.
class Window {
public:
    /// Opens the window (`width` by `height` points); throws std::runtime_error saying why when
    /// there is no display or no OpenGL 3.3.
    Window(int width, int height, const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Everything that happened since the last call.
    std::vector<WindowEvent> Poll();

    /// Starts a frame: clears it and begins ImGui's frame.
    void BeginFrame();
    /// Size in points (the units of events and ImGui drawing) and in pixels (OpenGL's).
    int Width() const;
    int Height() const;
    float PixelsPerPoint() const;
    /// Points OpenGL's drawing at the game's screen in the window.
    void SetViewport(const ScreenFit& fit);
    /// Draws ImGui's frame over what was drawn.
    void EndFrame();
    /// Waits until the frame is drawn, so a clock around the drawing measures all of it.
    void Finish();
    /// The drawn frame as RGBA rows from the top (call before Present).
    std::vector<unsigned char> Capture(int& width, int& height) const;
    void Present();

    /// The font game texts are drawn in; the overlay has its own smaller one.
    ImFont* TextFont() const { return _textFont; }
    /// What the OpenGL context is ("4.5 (Core Profile) Mesa 22.3.6, llvmpipe").
    const std::string& Renderer() const { return _renderer; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    ImFont* _textFont = nullptr;
    std::string _renderer;
};

/// RGBA rows (from the top) as the bytes of a PNG file; empty when they do not fit the size.
std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace view
