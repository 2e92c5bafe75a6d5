/*
 * Delivers contact events to the active components on a collider's object, and also on its rigid
 * body's object when that is another one. Each object's listeners are walked through a snapshot,
 * so handlers may change the component list during delivery.
 */
#include "host/physics/ContactDispatch.h"

#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"

namespace host {

namespace {

// Handlers may add or destroy components, so walk a snapshot of handles.
std::vector<Ref<Component>> Snapshot(const GameObject& object) {
    std::vector<Ref<Component>> list;
    list.reserve(object.Components().size());
    for (const auto& c : object.Components()) list.emplace_back(c.get());
    return list;
}

}  // namespace

template <class Fn>
void ContactDispatch::ForListeners(Collider& self, Fn fn) {
    GameObject* own = &self.GetGameObject();
    Rigidbody* body = self.AttachedRigidbody();
    GameObject* bodyObject = body ? &body->GetGameObject() : nullptr;
    // With the body on the collider's own object the second entry is null, so its components are
    // not told twice.
    for (GameObject* object : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!object) continue;
        for (const Ref<Component>& ref : Snapshot(*object)) {
            Component* c = ref.Get();
            // Checked right before each call, because an earlier handler may have destroyed or
            // disabled this component. One added meanwhile is not in the snapshot and misses this
            // event.
            if (c && c->IsActiveAndEnabled()) fn(*c);
        }
    }
}

void ContactDispatch::TriggerEnter(Collider& self, Collider& other) {
    ForListeners(self, [&](Component& c) { c.OnTriggerEnter(other); });
}

void ContactDispatch::TriggerExit(Collider& self, Collider& other) {
    ForListeners(self, [&](Component& c) { c.OnTriggerExit(other); });
}

void ContactDispatch::CollisionEnter(Collider& self, const Collision& collision) {
    ForListeners(self, [&](Component& c) { c.OnCollisionEnter(collision); });
}

// Starts from an object rather than a collider, so nothing is passed on to a rigid body further
// up.
void ContactDispatch::ParticleCollision(GameObject& target, GameObject& other) {
    for (const Ref<Component>& ref : Snapshot(target)) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) c->OnParticleCollision(other);
    }
}

}  // namespace host
