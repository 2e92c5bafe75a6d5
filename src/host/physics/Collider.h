#pragma once

#include <cstdint>

#include "host/core/Component.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"
#include "host/physics/PhysicsBackend.h"

namespace host {

class Physics;
class Rigidbody;
class Transform;

/// Base of the collider components. The object's layer is the collider's layer. A collider
/// moves with the nearest rigid body on its object or an ancestor; without one it is static
/// (it can still be moved through its transform).
///
/// Contacts: a trigger reports enter and exit with every collider it overlaps, and two solid
/// colliders report collision enter when at least one has a dynamic rigid body; both sides are
/// told. Disabling or destroying a collider ends its contacts without an exit; enabling it again
/// starts afresh, so a collider re-enabled inside a trigger gets a new enter.
class Collider : public Component {
    RW_COMPONENT(Collider)
public:
    /// Authored fields.
    static void Describe(TypeBuilder& t);

    ~Collider() override;

    /// Offset of the shape in the object's local space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    /// The rigid body this collider moves with, or nullptr when it is static.
    Rigidbody* AttachedRigidbody() const;
    /// The backend id while the collider is in the physics world, else 0.
    PhysicsId BackendId() const { return _id; }

protected:
    Collider() = default;
    /// The shape in local units, before the object's scale.
    virtual ShapeDesc LocalShape() const = 0;
    /// Character movers never ride on a rigid body.
    virtual bool FollowsRigidbody() const { return true; }
    /// Subclasses call this after changing a size.
    void ShapeChanged();

private:
    friend class Physics;
    friend class Rigidbody;
    friend class CharacterController;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Enters the physics world as the current state says (rigid body, pose, shape).
    void Link();
    void Unlink();
    void Relink();
    /// Pushes a changed transform, scale or layer to the physics world.
    void Sync();
    ShapeDesc WorldShape() const;
    void LocalPose(Vector3& position, Quaternion& rotation) const;

    Vector3 _center;
    bool _isTrigger = false;
    PhysicsId _id = 0;
    Physics* _physics = nullptr;
    Rigidbody* _body = nullptr;
    std::uint32_t _syncedVersion = 0;
    int _syncedLayer = 0;
    ShapeDesc _syncedShape;
    Vector3 _syncedPosition;
    Quaternion _syncedRotation;
    int _registryIndex = -1;
};

}  // namespace host
