/*
 * Keeps one reference to a body on a watched layer, set and cleared by trigger events and read
 * through Target(). A later body replaces an earlier one, while an entering object without a Body
 * leaves it unchanged.
 */
#include "game/world/Lazer.h"

#include "game/combat/Body.h"
#include "game/core/Tools.h"
#include "host/core/GameObject.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(Lazer);

void Lazer::Describe(host::TypeBuilder& t) { t.Field("_layer", &Lazer::_layer, "Layers of the bodies it tracks."); }

void Lazer::OnTriggerEnter(host::Collider& other) {
    if (!Tools::HasLayer(_layer, other.GetGameObject().Layer())) return;
    if (Body* body = other.GetGameObject().GetComponent<Body>()) _target = body;
}

void Lazer::OnTriggerExit(host::Collider& other) {
    if (Tools::HasLayer(_layer, other.GetGameObject().Layer())) _target = nullptr;
}

}  // namespace game
