/*
 * Follows another object along one axis in the fixed step and uses its own trigger volume as a
 * sweeping line. Objects on the `_enemy` layers that enter the volume have their Target activated,
 * and those without a Target are ignored.
 */
#include "game/world/ActivationTrigger.h"

#include "game/core/Tools.h"
#include "game/world/Target.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(ActivationTrigger);

void ActivationTrigger::Describe(host::TypeBuilder& t) {
    t.Field("_enemy", &ActivationTrigger::_enemy, "Layers of the enemies it marks.");
    t.Field("_followObject", &ActivationTrigger::_followObject, "What it trails (the player).");
    t.Field("_distance", &ActivationTrigger::_distance, "How far behind along world z it trails.");
}

void ActivationTrigger::FixedUpdate() {
    host::GameObject* followed = _followObject.Get();
    if (!followed) return;
    host::Transform& self = GetTransform();
    host::Vector3 at = self.Position();
    // Only z is replaced in the copied position: with the followed object at z 50 and a distance
    // of 10, this lands at 40.
    at.z = followed->GetTransform().Position().z - _distance;
    self.SetPosition(at);
}

void ActivationTrigger::OnTriggerEnter(host::Collider& other) {
    if (!Tools::HasLayer(_enemy, other.GetGameObject().Layer())) return;
    if (Target* target = other.GetGameObject().GetComponent<Target>()) target->ActivateTarget();
}

}  // namespace game
