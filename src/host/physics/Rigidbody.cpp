/*
 * Mirrors a component's mass, gravity and kinematic settings and its transform's pose into a
 * backend body, which exists only while `_id` is nonzero. Link creates that body from the stored
 * fields and Unlink destroys it, so settings changed while unlinked take effect at the next Link.
 * Velocities are held by the backend alone: without a body they read as zero and writes to them
 * are dropped. Sync carries the pose from transform to body and WriteBack carries it back, with
 * `_syncedVersion` marking the transform state both sides agree on.
 */
#include "host/physics/Rigidbody.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace host {

RW_REGISTER_COMPONENT(Rigidbody);

void Rigidbody::Describe(TypeBuilder& t) {
    t.Field("_mass", &Rigidbody::_mass, "mass in kilograms", FieldRange{0, 1e6f})
        .Field("_useGravity", &Rigidbody::_useGravity, "falls under the world's gravity")
        .Field("_isKinematic", &Rigidbody::_isKinematic, "moved only through its transform");
}

Rigidbody::~Rigidbody() {
    if (_id != 0) Unlink();
}

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    if (_id != 0) _physics->Backend().SetMass(_id, mass);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_id != 0) _physics->Backend().SetUseGravity(_id, useGravity);
}

void Rigidbody::SetKinematic(bool isKinematic) {
    // A repeated call must not reach SetMotion, which would clear the body's velocities.
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    if (_id == 0) return;
    // The body takes over from wherever its transform is now.
    Sync();
    _physics->Backend().SetMotion(_id, isKinematic ? MotionType::Kinematic : MotionType::Dynamic);
}

Vector3 Rigidbody::Velocity() const { return _id != 0 ? _physics->Backend().Velocity(_id) : Vector3{}; }

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (_id != 0) _physics->Backend().SetVelocity(_id, velocity);
}

Vector3 Rigidbody::AngularVelocity() const { return _id != 0 ? _physics->Backend().AngularVelocity(_id) : Vector3{}; }

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (_id != 0) _physics->Backend().SetAngularVelocity(_id, velocity);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_id != 0) _physics->Backend().AddForce(_id, force, mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier, ForceMode mode) {
    if (_id == 0) return;
    // The falloff is measured from the body's position, so a transform moved since the last sync
    // has to reach the backend first. With force 100, radius 10 and the body 4 away, the push is
    // 60.
    Sync();
    _physics->Backend().AddExplosionForce(_id, force, center, radius, upwardsModifier, mode);
}

void Rigidbody::OnEnable() { Link(); }
void Rigidbody::OnDisable() { Unlink(); }
void Rigidbody::OnDestroy() { Unlink(); }

void Rigidbody::Link() {
    if (_id != 0 || IsDestroying() || !IsActiveAndEnabled()) return;
    _physics = &GetWorld().Get<Physics>();
    const Transform& t = GetTransform();
    BodyDesc desc;
    desc.motion = _isKinematic ? MotionType::Kinematic : MotionType::Dynamic;
    desc.mass = _mass;
    desc.useGravity = _useGravity;
    desc.position = t.Position();
    desc.rotation = t.Rotation();
    _id = _physics->Backend().CreateBody(desc);
    // The body was created at this pose, so Sync has nothing to send until the transform changes
    // again.
    _syncedVersion = t.Version();
    _physics->Register(*this);
    GetTransform().AddWatcher(*this, true);
    // Colliders below that rode on an outer body, or were static, now ride on this one.
    for (Collider* c : GetGameObject().GetComponentsInChildren<Collider>()) {
        if (c->_id != 0 && c->FollowsRigidbody() && c->_body != this) c->Relink();
    }
}

void Rigidbody::Unlink() {
    if (_id == 0) return;
    // Collected up front because the same colliders are needed again once the body is gone.
    std::vector<Collider*> riders;
    for (Collider* c : GetGameObject().GetComponentsInChildren<Collider>(true))
        if (c->_id != 0 && c->_body == this) riders.push_back(c);
    // Riders leave before DestroyBody, which would otherwise turn them into static colliders still
    // in the world. They link again only after `_id` is 0.
    for (Collider* c : riders) c->Unlink();
    GetTransform().RemoveWatcher(*this);
    _physics->Unregister(*this);
    _physics->Backend().DestroyBody(_id);
    _id = 0;
    for (Collider* c : riders) c->Link();
}

void Rigidbody::Sync() {
    const Transform& t = GetTransform();
    if (t.Version() == _syncedVersion) return;
    _syncedVersion = t.Version();
    _physics->Backend().SetBodyPose(_id, t.Position(), t.Rotation());
}

void Rigidbody::WriteBack() {
    if (_isKinematic) return;
    Transform& t = GetTransform();
    PhysicsBackend& backend = _physics->Backend();
    t.SetPosition(backend.BodyPosition(_id));
    t.SetRotation(backend.BodyRotation(_id));
    // Read after both setters, so the pose just written does not count as a transform change that
    // Sync would send back as a teleport.
    _syncedVersion = t.Version();
}

}  // namespace host
