#pragma once

#include "host/physics/Collider.h"

namespace host {

/// The player's mover: a capsule collider along y that moves only through Move, sliding along
/// solid colliders and never passing through them. It has no gravity of its own; callers add
/// the fall to the delta. Triggers see it like any collider.
class CharacterController : public Collider {
    RW_COMPONENT(CharacterController)
public:
    /// Authored fields.
    static void Describe(TypeBuilder& t);

    /// Moves by `delta` (world units), sliding along what it meets. Does nothing while the
    /// controller is off.
    void Move(Vector3 delta);
    /// Whether the last Move stood on a walkable surface.
    bool IsGrounded() const { return _grounded; }

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);

protected:
    ShapeDesc LocalShape() const override;
    bool FollowsRigidbody() const override { return false; }

private:
    float _radius = 0.5f;
    float _height = 2;
    bool _grounded = false;
};

}  // namespace host
