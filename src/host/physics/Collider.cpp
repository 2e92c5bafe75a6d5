/*
 * Keeps one backend collider in step with its component. Link creates it, Sync pushes what changed
 * since, and Unlink destroys it; a nonzero _id means linked and guards these steps. The _synced
 * fields hold what the backend was last given, so whatever sends a value must also store it there.
 * Scale is built into the shape, because the pose carries only position and rotation.
 */
#include "host/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"

namespace host {

void Collider::Describe(TypeBuilder& t) {
    t.Field("_center", &Collider::_center, "offset of the shape in the object's local space")
        .Field("_isTrigger", &Collider::_isTrigger, "reports contacts without pushing anything");
}

namespace {

bool SameShape(const ShapeDesc& a, const ShapeDesc& b) {
    return a.type == b.type && a.center == b.center && a.size == b.size && std::abs(a.radius - b.radius) < 1e-6f &&
           std::abs(a.height - b.height) < 1e-6f;
}

}  // namespace

Collider::~Collider() {
    // Unlink clears the id, so this does nothing after an earlier OnDisable or OnDestroy.
    if (_id != 0) Unlink();
}

void Collider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    // While unlinked, only the flag changes; Link hands it over on creation.
    if (_id != 0) _physics->Backend().SetColliderTrigger(_id, isTrigger);
}

Rigidbody* Collider::AttachedRigidbody() const { return _id != 0 ? _body : nullptr; }

void Collider::ShapeChanged() {
    // Link builds the shape from the current fields, so an unlinked collider has nothing to push.
    if (_id == 0) return;
    _syncedShape = WorldShape();
    _physics->Backend().SetColliderShape(_id, _syncedShape);
}

void Collider::OnEnable() { Link(); }
void Collider::OnDisable() { Unlink(); }
void Collider::OnDestroy() { Unlink(); }

ShapeDesc Collider::WorldShape() const {
    ShapeDesc s = LocalShape();
    Vector3 scale = GetTransform().LossyScale();
    Vector3 abs{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    // The centre keeps the sign of the scale, so a mirrored object mirrors the offset, while sizes
    // below use absolute values.
    s.center = Vector3::Scale(_center, scale);
    s.size = Vector3::Scale(s.size, abs);
    switch (s.type) {
        case ShapeType::Box: break;
        case ShapeType::Sphere: s.radius *= std::max({abs.x, abs.y, abs.z}); break;
        case ShapeType::Capsule:
            s.radius *= std::max(abs.x, abs.z);
            // A capsule cannot be shorter than its two caps. Radius 0.5 and height 2 at scale (3,
            // 1, 1) give radius 1.5 and height max(2, 3) = 3, which is a ball.
            s.height = std::max(s.height * abs.y, 2 * s.radius);
            break;
    }
    return s;
}

// The pose is relative to the body when there is one, else in world space. Undoing the body's
// rotation takes the world offset into its frame; the body's scale is left out, so the offset
// stays in world units.
void Collider::LocalPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    if (!_body) {
        position = t.Position();
        rotation = t.Rotation();
        return;
    }
    if (&_body->GetGameObject() == &GetGameObject()) {
        // Exact values rather than computed ones, so rounding cannot make Sync see a move relative
        // to the body.
        position = Vector3::Zero();
        rotation = Quaternion::Identity();
        return;
    }
    const Transform& bt = _body->GetTransform();
    Quaternion inv = Quaternion::Inverse(bt.Rotation());
    position = inv * (t.Position() - bt.Position());
    rotation = inv * t.Rotation();
}

void Collider::Link() {
    if (_id != 0 || IsDestroying() || !IsActiveAndEnabled()) return;
    _physics = &GetWorld().Get<Physics>();
    _body = nullptr;
    if (FollowsRigidbody()) {
        // Starts at the collider's own object and takes the nearest body that is in the physics
        // world; one without an id is passed over and the search goes on upwards.
        for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
            auto* rb = t->GetGameObject().GetComponent<Rigidbody>();
            if (rb && rb->_id != 0) {
                _body = rb;
                break;
            }
        }
    }
    ColliderDesc desc;
    desc.shape = WorldShape();
    desc.body = _body ? _body->_id : 0;
    LocalPose(desc.position, desc.rotation);
    desc.layer = GetGameObject().Layer();
    desc.trigger = _isTrigger;
    desc.owner = GetGameObject().InstanceId();
    _id = _physics->Backend().CreateCollider(desc);
    // Records what was just sent, so the next Sync pushes only later changes.
    _syncedShape = desc.shape;
    _syncedLayer = desc.layer;
    _syncedPosition = desc.position;
    _syncedRotation = desc.rotation;
    _syncedVersion = GetTransform().Version();
    _physics->Register(*this);
    GetTransform().AddWatcher(*this, false);
}

void Collider::Unlink() {
    if (_id == 0) return;
    GetTransform().RemoveWatcher(*this);
    _physics->Unregister(*this);
    _physics->Backend().DestroyCollider(_id);
    _id = 0;
    _body = nullptr;
}

// The body is chosen only in Link, so a collider has to leave and enter again to ride on a
// different one.
void Collider::Relink() {
    Unlink();
    Link();
}

void Collider::Sync() {
    const Transform& t = GetTransform();
    int layer = GetGameObject().Layer();
    // Must only run while linked. The transform's version covers position, rotation and scale, but
    // the layer belongs to the object and needs its own check.
    if (t.Version() == _syncedVersion && layer == _syncedLayer) return;
    PhysicsBackend& backend = _physics->Backend();
    _syncedVersion = t.Version();
    if (layer != _syncedLayer) {
        _syncedLayer = layer;
        backend.SetColliderLayer(_id, layer);
    }
    ShapeDesc shape = WorldShape();
    if (!SameShape(shape, _syncedShape)) {
        _syncedShape = shape;
        backend.SetColliderShape(_id, shape);
    }
    Vector3 position;
    Quaternion rotation;
    LocalPose(position, rotation);
    // A collider riding on its body only needs updating when it moved relative to it.
    if (_body && position == _syncedPosition && rotation == _syncedRotation) return;
    _syncedPosition = position;
    _syncedRotation = rotation;
    backend.SetColliderPose(_id, position, rotation);
}

}  // namespace host
