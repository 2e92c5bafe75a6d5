#pragma once

#include "host/physics/Collider.h"

namespace host {

/// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
    RW_COMPONENT(SphereCollider)
public:
    /// Authored fields.
    static void Describe(TypeBuilder& t);

    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    ShapeDesc LocalShape() const override;

private:
    float _radius = 0.5f;
};

}  // namespace host
