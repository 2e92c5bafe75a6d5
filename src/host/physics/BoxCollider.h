#pragma once

#include "host/physics/Collider.h"

namespace host {

/// An oriented box around the object (size in local units, scaled with the object).
class BoxCollider : public Collider {
    RW_COMPONENT(BoxCollider)
public:
    /// Authored fields.
    static void Describe(TypeBuilder& t);

    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

protected:
    ShapeDesc LocalShape() const override;

private:
    Vector3 _size{1, 1, 1};
};

}  // namespace host
