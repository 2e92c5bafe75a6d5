/*
 * Switches a set of rigid bodies between following the animation and moving under physics, with
 * the animator and root collider always set the opposite way to the ragdoll. Awake calls Disable,
 * so the character is in the animated state before any ragdoll is asked for. Enable also detaches
 * the object from its parent, and Disable does not attach it again.
 */
#include "game/player/Rig.h"

#include "host/animation/Animator.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"

namespace game {

RW_REGISTER_COMPONENT(Rig);

void Rig::Describe(host::TypeBuilder& t) {
    t.Field("_rigidbodies", &Rig::_rigidbodies, "The ragdoll's rigid bodies (limbs), kinematic while animated.");
    t.Field("_animator", &Rig::_animator, "The character's animation controller; optional.");
    t.Field("_rootCollider", &Rig::_rootCollider, "The character's main collider, off while a ragdoll; optional.");
    t.Operation("Enable", &Rig::Enable);
    t.Operation("Disable", &Rig::Disable);
}

void Rig::Awake() { Disable(); }

// Compares addresses, so only a body on this very object matches, not one on a child.
bool Rig::IsOwnBody(const host::Rigidbody& body) const { return &body.GetGameObject() == &GetGameObject(); }

void Rig::Disable() {
    if (host::Animator* animator = _animator.Get()) animator->SetEnabled(true);
    if (host::Collider* collider = _rootCollider.Get()) collider->SetEnabled(true);
    for (const host::Ref<host::Rigidbody>& body : _rigidbodies) {
        if (!IsOwnBody(*body)) body->SetKinematic(true);
    }
}

void Rig::Enable() {
    GetTransform().Detach();
    // The animator goes off before the bodies are freed, so it no longer poses limbs that physics
    // is about to move.
    if (host::Animator* animator = _animator.Get()) animator->SetEnabled(false);
    if (host::Collider* collider = _rootCollider.Get()) collider->SetEnabled(false);
    for (const host::Ref<host::Rigidbody>& ref : _rigidbodies) {
        host::Rigidbody* body = ref.Get();
        // Empty references are passed over, and the character's own body keeps its kinematic
        // setting, as in Disable.
        if (body && !IsOwnBody(*body)) body->SetKinematic(false);
    }
}

}  // namespace game
