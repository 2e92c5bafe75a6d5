/*
 * Supplies the collider base with a capsule in unscaled units; the base applies the scale, and the
 * setters report each change to it.
 */
#include "host/physics/CapsuleCollider.h"

namespace host {

RW_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Describe(TypeBuilder& t) {
    Collider::Describe(t);
    t.Field("_radius", &CapsuleCollider::_radius, "radius before the object's scale", FieldRange{0, 1e6f})
        .Field("_height", &CapsuleCollider::_height, "height along y, caps included", FieldRange{0, 1e6f});
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

ShapeDesc CapsuleCollider::LocalShape() const {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = _radius;
    // May be less than two radii here; WorldShape raises it, so radius 0.5 with height 0.6 becomes
    // height 1.
    s.height = _height;
    return s;
}

}  // namespace host
