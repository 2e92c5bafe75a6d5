#pragma once

#include <optional>

#include "host/math/Vector2.h"

namespace host {
class Camera;
class GameObject;
class World;
}  // namespace host

namespace view {

/// A user-interface element's place on the game's screen, in screen pixels from the bottom-left
/// corner (the camera's screen points): centre, size as drawn, and the pixels one element pixel
/// covers along x and y (the scales down the chain, and a world-space canvas's distance).
struct UiRect {
    host::Vector2 centre;
    host::Vector2 size;
    host::Vector2 scale{1, 1};

    bool Contains(host::Vector2 point) const;
    float Left() const { return centre.x - size.x / 2; }
    float Bottom() const { return centre.y - size.y / 2; }
};

/// Where the world's user-interface elements are on its screen (Time's screen size), as a phone
/// lays them out: an element's RectTransform places it against its anchor in the parent's
/// rectangle; an object without one takes its parent's; a screen-space canvas, or the top of a
/// chain, is the whole screen; a world-space canvas is centred on its object's projection by the
/// main camera. Reads the world only.
class UiLayout {
public:
    explicit UiLayout(const host::World& world);

    /// The element's rectangle, or nothing when it hangs on a world-space canvas that the main
    /// camera cannot see (behind it, or no camera).
    std::optional<UiRect> RectOf(const host::GameObject& object) const;
    /// Whether the object has a rectangle of its own. Controls (buttons, sliders, joysticks) are
    /// shown and touched only then: without one they would cover their parent's whole area.
    static bool Placed(const host::GameObject& object);
    /// Whether the element hangs on a world-space canvas.
    static bool InWorldSpace(const host::GameObject& object);

    UiRect Screen() const { return _screen; }
    const host::Camera* MainCamera() const { return _camera; }

private:
    UiRect _screen;
    const host::Camera* _camera;
};

}  // namespace view
