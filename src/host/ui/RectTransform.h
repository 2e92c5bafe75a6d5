#pragma once

#include "host/core/Component.h"
#include "host/core/Transform.h"
#include "host/math/Vector2.h"
#include "host/math/Vector3.h"

namespace host {

/// The screen rectangle of a user-interface element: where it sits relative to its anchor (in
/// screen pixels), its size, and its scale (the object's local scale, so scale tweens of the
/// object and this rectangle agree).
class RectTransform : public Component {
    RW_COMPONENT(RectTransform)
public:
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    Vector3 Scale() const { return GetTransform().LocalScale(); }
    void SetScale(Vector3 scale) { GetTransform().SetLocalScale(scale); }

    static void Describe(TypeBuilder& t);

private:
    Vector2 _anchoredPosition;
    Vector2 _size{100, 100};
};

}  // namespace host
