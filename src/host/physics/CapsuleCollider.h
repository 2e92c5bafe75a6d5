#pragma once

#include "host/physics/Collider.h"

namespace host {

/// A capsule along the object's y axis: height includes both caps, radius grows with the larger
/// of the x and z scales, height with the y scale.
class CapsuleCollider : public Collider {
    RW_COMPONENT(CapsuleCollider)
public:
    /// Authored fields.
    static void Describe(TypeBuilder& t);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);

protected:
    ShapeDesc LocalShape() const override;

private:
    float _radius = 0.5f;
    float _height = 2;
};

}  // namespace host
