/*
 * Owns the SDL window, its OpenGL context and ImGui's context, turns SDL's events into
 * WindowEvents and brackets the drawing of a frame. A frame runs from BeginFrame through the
 * drawing, with SetViewport narrowing it to the game's screen, to EndFrame, then Finish or Capture
 * if wanted, and Present last. Events and ImGui work in points while OpenGL works in drawable
 * pixels, and PixelsPerPoint converts between them.
 */
#include "view/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb_image_write.h>

#include "view/ScreenFit.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace view {
namespace {

constexpr float kOverlayFontSize = 16;
// Texts are drawn scaled from one size; a large one keeps them sharp.
constexpr float kTextFontSize = 48;
// Latin with its accents, general punctuation, arrows, mathematical signs (the ammunition's
// "∞") and geometric shapes; ImGui's default range stops at Latin-1 and shows '?' beyond.
constexpr ImWchar kGlyphs[] = {0x0020, 0x017F, 0x2010, 0x205E, 0x2190, 0x21FF, 0x2200, 0x22FF, 0x25A0, 0x25FF, 0};

host::Key KeyOf(SDL_Keycode code) {
    using host::Key;
    // Offsets from the first letter, so SDLK_c becomes Key::A + 2; this relies on Key listing its
    // letters, and below its digits, consecutively in SDL's order.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        default: return Key::None;
    }
}

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

Window::Window(int width, int height, const std::string& title) {
    // A constructor that throws never gets its destructor run, so the two failure paths below undo
    // by hand what was opened before them.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SdlError("cannot open a window (no display?)"));
    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        // The reason is copied out before the clean-up, whose own SDL calls could replace or clear
        // SDL's error text.
        const std::string why = SdlError("cannot open a window");
        SDL_Quit();
        throw std::runtime_error(why);
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        const std::string why = SdlError("no OpenGL 3.3 core context");
        SDL_DestroyWindow(_window);
        SDL_Quit();
        throw std::runtime_error(why);
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Each swap waits for the display's refresh, so time spent in Present is not drawing time.
    SDL_GL_SetSwapInterval(1);
    _renderer = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", " +
                reinterpret_cast<const char*>(glGetString(GL_RENDERER));

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the window's is stored in the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
#ifdef ROTWAVE_FONT
    if (std::filesystem::is_regular_file(ROTWAVE_FONT)) {
        // ImGui takes the first font added as its default, so the overlay's font must come before
        // the large text font.
        io.Fonts->AddFontFromFileTTF(ROTWAVE_FONT, kOverlayFontSize);
        // ImGui keeps the pointer to the glyph ranges until the atlas is built, which is why
        // kGlyphs is a constant at namespace scope and not a local.
        _textFont = io.Fonts->AddFontFromFileTTF(ROTWAVE_FONT, kTextFontSize, nullptr, kGlyphs);
    }
#endif
    // Reached with no font when ROTWAVE_FONT is not defined or names no regular file; ImGui's
    // built-in font then serves for texts too.
    if (!_textFont) _textFont = io.Fonts->AddFontDefault();
    ImGui_ImplSDL2_InitForOpenGL(_window, _context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

// Tears down in reverse: the ImGui backends still need ImGui's context, and the renderer's needs
// the OpenGL context to free its objects.
Window::~Window() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_Quit();
}

std::vector<WindowEvent> Window::Poll() {
    std::vector<WindowEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // ImGui is shown every event, including kinds the switch drops, and nothing it uses is
        // held back from the caller.
        ImGui_ImplSDL2_ProcessEvent(&e);
        WindowEvent w;
        switch (e.type) {
            // A fresh WindowEvent already has the kind Quit, so it is pushed as it is.
            case SDL_QUIT: events.push_back(w); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Leaves the switch without pushing anything: other buttons give no event.
                if (e.button.button != SDL_BUTTON_LEFT) break;
                w.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp;
                w.x = static_cast<float>(e.button.x);
                w.y = static_cast<float>(e.button.y);
                events.push_back(w);
                break;
            case SDL_MOUSEMOTION:
                w.kind = WindowEvent::Kind::PointerMove;
                w.x = static_cast<float>(e.motion.x);
                w.y = static_cast<float>(e.motion.y);
                events.push_back(w);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                w.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
                w.key = KeyOf(e.key.keysym.sym);
                // F1 has no case in KeyOf, so it arrives with key None and is told apart by this
                // flag alone.
                w.overlayKey = e.key.keysym.sym == SDLK_F1;
                w.repeat = e.key.repeat != 0;
                events.push_back(w);
                break;
            default: break;
        }
    }
    return events;
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return h;
}

float Window::PixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    const int points = Width();
    // A drawable 1600 pixels wide in a window of 800 points gives 2; a window without width gives
    // 1 in place of a division by zero.
    return points > 0 ? static_cast<float>(w) / static_cast<float>(points) : 1.0f;
}

void Window::SetViewport(const ScreenFit& fit) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    const float ppp = PixelsPerPoint();
    // OpenGL measures from the bottom, the fit from the top. In a drawable 1200 pixels high at 2
    // pixels per point, a fit with top 50 and height 500 ends at pixel 1100 from the top, so its
    // bottom is 100.
    const int bottom = h - static_cast<int>(std::lround((fit.top + fit.Height()) * ppp));
    glViewport(static_cast<int>(std::lround(fit.left * ppp)), bottom, static_cast<int>(std::lround(fit.Width() * ppp)),
               static_cast<int>(std::lround(fit.Height() * ppp)));
}

void Window::BeginFrame() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ImGui_ImplOpenGL3_NewFrame();
    // The backends go before ImGui::NewFrame, which needs the display size and elapsed time that
    // the SDL one fills in.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void Window::EndFrame() {
    ImGui::Render();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    // SetViewport may have narrowed the viewport to the game's screen, while ImGui's drawing
    // covers the whole window.
    glViewport(0, 0, w, h);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Window::Finish() { glFinish(); }

std::vector<unsigned char> Window::Capture(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows are read tightly packed, matching the buffer's size of width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer holds the finished frame only until the swap; after Present its content is
    // undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL's rows start at the bottom.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Swaps rows from both ends toward the middle: at height 5, rows 0 and 1 trade with 4 and 3,
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(y * stride),
                         rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                         rows.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
    }
    // Blending can leave alpha below 255 in the frame, which would make the saved picture
    // see-through, so every pixel is made opaque.
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    return rows;
}

void Window::Present() { SDL_GL_SwapWindow(_window); }

std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgba) {
    std::string bytes;
    // The signs are tested first because a negative size cast to size_t would become huge. A
    // buffer longer than needed is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return bytes;
    // Without captures the lambda converts to the plain function pointer stb takes, so the string
    // travels through the context argument.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // A failed encoding may have appended some bytes already; clearing them keeps empty as the one
    // sign of failure.
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4)) bytes.clear();
    return bytes;
}

}  // namespace view
