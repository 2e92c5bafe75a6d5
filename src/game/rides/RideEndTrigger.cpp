/*
 * Filters what enters the volume by layer and, on the first match, asks the current RideController
 * to stop spawning.
 */
#include "game/rides/RideEndTrigger.h"

#include "game/core/Tools.h"
#include "game/rides/RideController.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(RideEndTrigger);

void RideEndTrigger::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &RideEndTrigger::_layer, "Layers of whoever ends the spawning by passing (the riding player).");
}

void RideEndTrigger::OnTriggerEnter(host::Collider& other) {
    if (_activated || !Tools::HasLayer(_layer, other.GetGameObject().Layer())) return;
    // Set before the controller is looked up, so a pass made while none exists still uses the
    // trigger up.
    _activated = true;
    if (RideController* ride = RideController::Instance()) ride->StopSpawnEnemies();
}

}  // namespace game
