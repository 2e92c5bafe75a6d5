#pragma once

#include "host/core/Component.h"
#include "host/core/Transform.h"
#include "host/math/Vector2.h"
#include "host/math/Vector3.h"

namespace host {

/// The screen rectangle of a user-interface element: where its centre sits relative to its anchor
/// (in screen pixels), its size, and its scale (the object's local scale, so scale tweens of the
/// object and this rectangle agree). The anchor is a point of the parent's rectangle — the
/// nearest ancestor's RectTransform, else the canvas (the whole screen) — from (0, 0) at its
/// bottom-left corner to (1, 1) at its top-right; the parent's scale scales the offset.
class RectTransform : public Component {
    RW_COMPONENT(RectTransform)
public:
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }
    Vector2 Anchor() const { return _anchor; }
    void SetAnchor(Vector2 anchor) { _anchor = anchor; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    Vector3 Scale() const { return GetTransform().LocalScale(); }
    void SetScale(Vector3 scale) { GetTransform().SetLocalScale(scale); }

    static void Describe(TypeBuilder& t);

private:
    Vector2 _anchoredPosition;
    Vector2 _anchor{0.5f, 0.5f};
    Vector2 _size{100, 100};
};

}  // namespace host
