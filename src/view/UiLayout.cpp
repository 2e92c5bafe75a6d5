/*
 * Works out where user-interface objects lie on the game's screen, in pixels with y up. A
 * rectangle is found by recursing up the parents to a canvas or root and applying each
 * RectTransform on the way back. The camera and screen size are taken once, at construction.
 */
#include "view/UiLayout.h"

#include <cmath>

#include "host/camera/Camera.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

namespace view {

bool UiRect::Contains(host::Vector2 point) const {
    // Points exactly on the edge count as inside.
    return std::fabs(point.x - centre.x) <= size.x / 2 && std::fabs(point.y - centre.y) <= size.y / 2;
}

UiLayout::UiLayout(const host::World& world) : _camera(host::Camera::Main(world)) {
    const float w = static_cast<float>(world.GetTime().ScreenWidth());
    const float h = static_cast<float>(world.GetTime().ScreenHeight());
    _screen = UiRect{{w / 2, h / 2}, {w, h}, {1, 1}};
}

bool UiLayout::Placed(const host::GameObject& object) { return object.GetComponent<host::RectTransform>() != nullptr; }

bool UiLayout::InWorldSpace(const host::GameObject& object) {
    // The nearest canvas decides, starting with the object itself; without one it counts as screen
    // space.
    for (const host::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (const auto* canvas = t->GetGameObject().GetComponent<host::Canvas>()) {
            return canvas->Mode() == host::Canvas::RenderMode::WorldSpace;
        }
    }
    return false;
}

// A canvas starts afresh and ignores its parents. An empty result, from a world-space canvas
// without a usable view, passes down to everything below it.
std::optional<UiRect> UiLayout::RectOf(const host::GameObject& object) const {
    std::optional<UiRect> parent;
    if (const auto* canvas = object.GetComponent<host::Canvas>()) {
        if (canvas->Mode() == host::Canvas::RenderMode::ScreenSpace) {
            parent = _screen;
        } else {
            if (!_camera) return std::nullopt;
            const host::Vector3 at = _camera->WorldToScreenPoint(object.GetTransform().Position());
            if (at.z <= _camera->NearClipPlane()) return std::nullopt;
            // Pixels per world unit at that depth, times world units per canvas pixel.
            const float tanHalf = std::tan(_camera->FieldOfView() * 0.5f * host::Mathf::Deg2Rad);
            // With pixel size 0.01, a screen 1920 high, depth 10 and a 90 degree field of view, k
            // = 0.01 * 1920 / 20 = 0.96.
            const float k = canvas->PixelSize() * _screen.size.y / (2 * at.z * tanHalf);
            // The size is zero, so anchors have no effect directly under this point; only offsets
            // do.
            parent = UiRect{{at.x, at.y}, {0, 0}, {k, k}};
        }
    } else if (const host::Transform* up = object.GetTransform().Parent()) {
        parent = RectOf(up->GetGameObject());
    } else {
        parent = _screen;
    }
    if (!parent) return std::nullopt;
    const auto* rect = object.GetComponent<host::RectTransform>();
    // Without a RectTransform the object passes its parent's rectangle on unchanged.
    if (!rect) return parent;
    const host::Vector3 local = rect->Scale();
    const host::Vector2 scale{parent->scale.x * local.x, parent->scale.y * local.y};
    const host::Vector2 anchor = rect->Anchor();
    const host::Vector2 offset = rect->AnchoredPosition();
    UiRect r;
    // Anchor 0 is the parent's left edge: for a parent 1000 wide centred at 500, offset 100 at
    // scale 1 gives 500 - 500 + 100 = 100.
    r.centre = {parent->centre.x + (anchor.x - 0.5f) * parent->size.x + offset.x * parent->scale.x,
                parent->centre.y + (anchor.y - 0.5f) * parent->size.y + offset.y * parent->scale.y};
    r.size = {rect->Size().x * std::fabs(scale.x), rect->Size().y * std::fabs(scale.y)};
    // The scale keeps its sign for the children, while the size above stays positive.
    r.scale = scale;
    return r;
}

}  // namespace view
