#pragma once

#include <cstdint>

#include "host/core/Component.h"
#include "host/math/Vector3.h"
#include "host/physics/PhysicsBackend.h"

namespace host {

class Physics;

/// Makes the colliders on its object and below it move as one body. A dynamic body is simulated
/// and writes its pose back to the transform after each step; a kinematic one follows its
/// transform and pushes dynamic bodies out of the way. The switch works at any time.
class Rigidbody : public Component {
    RW_COMPONENT(Rigidbody)
public:
    /// Authored fields.
    static void Describe(TypeBuilder& t);

    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    /// Kinematic bodies keep still unless their transform moves; switching clears the velocities.
    void SetKinematic(bool isKinematic);

    Vector3 Velocity() const;
    /// Ignored while kinematic.
    void SetVelocity(Vector3 velocity);
    /// Radians per second about each axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    /// Through the centre of mass. Force and Acceleration act over the next step; Impulse and
    /// VelocityChange change the velocity at once. Ignored while kinematic.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `center` with `force * (1 - d / radius)`, d being the distance
    /// from the centre to the body's position; nothing beyond the radius. The direction is taken
    /// from the centre moved down by `upwardsModifier`, which lifts what it pushes.
    void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// The backend id while the body is in the physics world, else 0.
    PhysicsId BackendId() const { return _id; }

private:
    friend class Physics;
    friend class Collider;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Link();
    void Unlink();
    void Sync();
    void WriteBack();

    float _mass = 1;
    bool _useGravity = true;
    bool _isKinematic = false;
    PhysicsId _id = 0;
    Physics* _physics = nullptr;
    std::uint32_t _syncedVersion = 0;
    int _registryIndex = -1;
};

}  // namespace host
