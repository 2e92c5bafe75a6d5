/*
 * Supplies the collider base with a box in unscaled units; the base adds centre and scale, and
 * pushes size changes while linked.
 */
#include "host/physics/BoxCollider.h"

namespace host {

RW_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Describe(TypeBuilder& t) {
    Collider::Describe(t);
    t.Field("_size", &BoxCollider::_size, "edge lengths before the object's scale");
}

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

ShapeDesc BoxCollider::LocalShape() const {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.size = _size;
    return s;
}

}  // namespace host
