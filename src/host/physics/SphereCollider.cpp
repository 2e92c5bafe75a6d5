/*
 * Supplies the sphere form of a collider: the radius is stored unscaled, and LocalShape puts it
 * into a ShapeDesc whose other members keep their defaults.
 */
#include "host/physics/SphereCollider.h"

namespace host {

RW_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Describe(TypeBuilder& t) {
    Collider::Describe(t);
    t.Field("_radius", &SphereCollider::_radius, "radius before the object's scale", FieldRange{0, 1e6f});
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ShapeDesc SphereCollider::LocalShape() const {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = _radius;
    return s;
}

}  // namespace host
