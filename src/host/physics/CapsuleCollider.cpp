#include "host/physics/CapsuleCollider.h"

namespace host {

RW_REGISTER_COMPONENT(CapsuleCollider);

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
    s.height = _height;
    return s;
}

}  // namespace host
