#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace host {

/// Handle of a body or collider inside the backend. Ids are never reused, so events and query
/// results can be ordered and compared by id across runs. 0 names nothing.
using PhysicsId = std::uint32_t;

enum class ShapeType { Box, Sphere, Capsule };

/// A collider's shape in its own frame, already scaled to world size.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    /// Offset of the shape from the collider's frame.
    Vector3 center;
    /// Full edge lengths of a box.
    Vector3 size{1, 1, 1};
    /// Sphere or capsule radius.
    float radius = 0.5f;
    /// Capsule height along its frame's y axis, caps included (never below 2 * radius).
    float height = 2;
};

/// How a rigid body moves: kinematic bodies follow the pose they are given, dynamic ones are
/// simulated. Colliders without a body are static (they may still be moved by hand).
enum class MotionType { Kinematic, Dynamic };

/// How an added force or impulse is interpreted (mass-dependent or not, continuous or instant).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

struct BodyDesc {
    MotionType motion = MotionType::Dynamic;
    float mass = 1;
    bool useGravity = true;
    Vector3 position;
    Quaternion rotation;
};

struct ColliderDesc {
    ShapeDesc shape;
    /// The body this collider belongs to, or 0 for a static collider.
    PhysicsId body = 0;
    /// World pose of a static collider, or the pose relative to its body.
    Vector3 position;
    Quaternion rotation;
    /// 0-31; queries test bit (layer AND 31) of their mask.
    int layer = 0;
    /// Triggers report overlaps and never push anything.
    bool trigger = false;
    /// Static colliders with the same nonzero owner never touch each other (one object's own
    /// colliders); colliders of one body never touch each other either.
    std::uint64_t owner = 0;
};

struct PhysicsHit {
    PhysicsId collider = 0;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter };

/// One contact change found by a step. `a` < `b` by id. For collisions, point is the deepest
/// contact, normal points from b towards a, and relativeVelocity is a's velocity minus b's;
/// trigger events carry the pair only. A trigger touches what its shape overlaps or touches,
/// where against spheres and capsules a box's edges and corners are rounded by its margin (the
/// smaller of 0.04 and a quarter of its thinnest side) and boxes meet boxes as sharp boxes.
struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    PhysicsId a = 0;
    PhysicsId b = 0;
    Vector3 point;
    Vector3 normal;
    Vector3 relativeVelocity;
};

/// The physics world behind the engine's components: bodies and colliders by stable id, fixed
/// steps with contact changes, queries and the character mover. Deterministic: the same calls
/// in the same order give bit-identical results.
class PhysicsBackend {
public:
    PhysicsBackend();
    ~PhysicsBackend();
    PhysicsBackend(const PhysicsBackend&) = delete;
    PhysicsBackend& operator=(const PhysicsBackend&) = delete;

    void SetGravity(Vector3 gravity);
    Vector3 Gravity() const;

    PhysicsId CreateBody(const BodyDesc& desc);
    /// Removes the body; its colliders stay where they are as static colliders.
    void DestroyBody(PhysicsId body);
    bool HasBody(PhysicsId body) const;
    /// Switches between kinematic and dynamic in place; velocities are cleared either way.
    void SetMotion(PhysicsId body, MotionType motion);
    MotionType Motion(PhysicsId body) const;
    void SetMass(PhysicsId body, float mass);
    void SetUseGravity(PhysicsId body, bool useGravity);
    /// Teleports a dynamic body or moves a kinematic one (with its colliders).
    void SetBodyPose(PhysicsId body, Vector3 position, Quaternion rotation);
    Vector3 BodyPosition(PhysicsId body) const;
    Quaternion BodyRotation(PhysicsId body) const;
    Vector3 Velocity(PhysicsId body) const;
    void SetVelocity(PhysicsId body, Vector3 velocity);
    Vector3 AngularVelocity(PhysicsId body) const;
    /// In radians per second.
    void SetAngularVelocity(PhysicsId body, Vector3 velocity);
    /// Through the centre of mass; continuous modes act over the next step only. Ignored by
    /// kinematic bodies.
    void AddForce(PhysicsId body, Vector3 force, ForceMode mode);
    /// Pushes a dynamic body away from `center`: the push is `force * (1 - d / radius)` with d the
    /// distance from the centre to the body's position, nothing beyond the radius (a radius of 0
    /// means no falloff), directed from the centre lowered by `upwardsModifier`.
    void AddExplosionForce(PhysicsId body, float force, Vector3 center, float radius, float upwardsModifier,
                           ForceMode mode);

    PhysicsId CreateCollider(const ColliderDesc& desc);
    void DestroyCollider(PhysicsId collider);
    bool HasCollider(PhysicsId collider) const;
    /// A disabled collider is out of the world: no queries, no contacts, and its current
    /// contacts end without an exit.
    void SetColliderEnabled(PhysicsId collider, bool enabled);
    /// World pose for static colliders, pose relative to the body for attached ones.
    void SetColliderPose(PhysicsId collider, Vector3 position, Quaternion rotation);
    void SetColliderShape(PhysicsId collider, const ShapeDesc& shape);
    /// Moving to a layer that no longer touches a partner ends that contact with an exit.
    void SetColliderLayer(PhysicsId collider, int layer);
    void SetColliderTrigger(PhysicsId collider, bool trigger);
    /// Attaches to a body (pose then relative to it) or detaches to static (pose then world).
    void SetColliderBody(PhysicsId collider, PhysicsId body, Vector3 position, Quaternion rotation);
    /// The world pose of the collider's frame.
    Vector3 ColliderPosition(PhysicsId collider) const;
    Quaternion ColliderRotation(PhysicsId collider) const;
    PhysicsId ColliderBody(PhysicsId collider) const;

    /// Which layers touch: bit b of touches[a] set when layers a and b touch (symmetric). Pairs
    /// that do not touch never push each other, report no contacts and do not block the
    /// character mover; queries ignore this. Contacts of pairs that stop touching end with an exit.
    void SetLayerTouches(const std::array<std::uint32_t, 32>& touches);

    /// Runs one fixed step of `dt` seconds and records the contact changes it found.
    void Step(float dt);
    /// Contact changes of the last step: trigger exits, then trigger enters, then collision
    /// enters, each ordered by id pair.
    const std::vector<ContactEvent>& Events() const;

    /// First collider hit by the ray (direction need not be unit), triggers included unless
    /// `includeTriggers` is false; ties go to the lower id. A ray that starts inside a shape
    /// does not hit that shape.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, PhysicsHit& hit,
                 bool includeTriggers = true) const;
    /// Every enabled collider on the mask whose shape touches the sphere, ordered by id.
    std::vector<PhysicsId> OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask) const;
    /// Moves a static convex collider by `delta`, sliding along solid colliders it meets and never
    /// passing through them (triggers and its owner's colliders are ignored). Returns the new
    /// world position of the collider's frame; `grounded` tells whether it stood on something
    /// walkable during the move.
    Vector3 MoveCharacter(PhysicsId collider, Vector3 delta, bool* grounded = nullptr,
                          const std::vector<PhysicsId>& ignore = {});

    std::size_t ColliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace host
