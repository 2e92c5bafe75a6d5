/*
 * Heals the linked body when a collider on a health layer enters the trigger.
 */
#include "game/combat/HealthRecovery.h"

#include <cstdint>

#include "game/combat/Body.h"
#include "game/core/Tools.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(HealthRecovery);

void HealthRecovery::Describe(host::TypeBuilder& t) {
    t.Field("_healthLayer", &HealthRecovery::_healthLayer, "Layers of the health pickups.");
    t.Field("_body", &HealthRecovery::_body, "The body that is healed.");
}

void HealthRecovery::OnTriggerEnter(host::Collider& other) {
    host::GameObject& pickup = other.GetGameObject();
    if (!Tools::HasLayer(_healthLayer, pickup.Layer())) return;
    // The pickup is destroyed only if Heal returns true, so a refused one can be touched again
    // later. _body is not tested and must be set.
    if (_body->Heal(kHealAmount)) GetWorld().Destroy(pickup);
}

}  // namespace game
