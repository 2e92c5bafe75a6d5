/*
 * Deals saw damage on contact, gated by `_ready`. A contact clears the flag and schedules Refresh,
 * which sets it again.
 */
#include "game/world/Pila.h"

#include "game/combat/Body.h"
#include "game/core/Tools.h"
#include "host/core/GameObject.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(Pila);

void Pila::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &Pila::_layer, "Layers of the bodies the saw hurts.");
    t.Operation("Refresh", &Pila::Refresh);
}

void Pila::OnTriggerEnter(host::Collider& other) {
    if (!_ready || !Tools::HasLayer(_layer, other.GetGameObject().Layer())) return;
    if (Body* body = other.GetGameObject().GetComponent<Body>()) body->TakeDamage(1, DangerType::Saw, 2, 2);
    _ready = false;
    // The name matches the operation registered in Describe, so the two have to be renamed
    // together.
    Invoke("Refresh", kRefreshSeconds);
}

}  // namespace game
