#pragma once

#include <string>

struct ImDrawList;
struct ImFont;

namespace host {
class GameObject;
class World;
}  // namespace host

namespace view {

struct ScreenFit;
class UiLayout;

/// Draws a world's user-interface models over its scene, in screen space: images (tint, alpha,
/// fill amount), texts, buttons (pressed and disabled looks), sliders, joysticks (base and knob),
/// and arrows at the screen's edge toward the off-screen indicators' targets. Elements on
/// world-space canvases (bars over characters) go first, the screen's own on top; inactive
/// objects and disabled widgets are not drawn. Reads the world only.
class UiDrawer {
public:
    /// `font` is the one texts are drawn in (ImGui's default when nullptr).
    explicit UiDrawer(ImFont* font) : _font(font) {}

    /// `pressed` is the button held down by the person, drawn pressed.
    void Draw(const host::World& world, const ScreenFit& fit, const host::GameObject* pressed, ImDrawList& list) const;

private:
    void DrawObject(const host::GameObject& object, const UiLayout& layout, const ScreenFit& fit,
                    const host::GameObject* pressed, ImDrawList& list, bool worldPass) const;
    void DrawIndicators(const host::World& world, const UiLayout& layout, const ScreenFit& fit, ImDrawList& list) const;

    ImFont* _font;
};

/// What the corner overlay shows.
struct OverlayInfo {
    double fps = 0;
    double gameTime = 0;
    double frameCostMs = 0;
    std::string level;
    /// Who drives: "autopilot" or "you"; and "paused" while paused.
    std::string driver;
    bool paused = false;
};

/// The small overlay in the window's top-left corner (an ImGui window; call between NewFrame and Render).
void DrawOverlay(const OverlayInfo& info);

}  // namespace view
