/*
 * Moves a capsule through the physics backend and writes the resulting position back to the
 * transform. Move needs a linked collider, and leaves the base's synced state matching the
 * backend.
 */
#include "host/physics/CharacterController.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"

namespace host {

RW_REGISTER_COMPONENT(CharacterController);

void CharacterController::Describe(TypeBuilder& t) {
    Collider::Describe(t);
    t.Field("_radius", &CharacterController::_radius, "capsule radius", FieldRange{0, 1e6f})
        .Field("_height", &CharacterController::_height, "capsule height along y, caps included", FieldRange{0, 1e6f});
}

void CharacterController::Move(Vector3 delta) {
    if (BackendId() == 0) return;
    // Transform changes made earlier this frame must reach the backend first, or the move would be
    // worked out against old poses.
    _physics->SyncTransforms();
    // The character's own parts (ragdoll limbs, held things) never block it.
    std::vector<PhysicsId> own;
    for (const Transform* child : GetTransform().Children()) {
        for (const Collider* c : child->GetGameObject().GetComponentsInChildren<Collider>(true)) {
            // An id of 0 means the part is not in the physics world and has nothing to ignore.
            if (c->BackendId() != 0) own.push_back(c->BackendId());
        }
        for (const Rigidbody* b : child->GetGameObject().GetComponentsInChildren<Rigidbody>(true)) {
            if (b->BackendId() != 0) own.push_back(b->BackendId());
        }
    }
    Vector3 position = _physics->Backend().MoveCharacter(BackendId(), delta, &_grounded, own);
    Transform& t = GetTransform();
    t.SetPosition(position);
    // Read after SetPosition, so that the next Sync finds no change and does not push back the
    // position the backend just gave.
    _syncedVersion = t.Version();
    _syncedPosition = position;
}

void CharacterController::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

ShapeDesc CharacterController::LocalShape() const {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = _radius;
    s.height = _height;
    return s;
}

}  // namespace host
