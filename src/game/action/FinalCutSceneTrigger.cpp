/*
 * Starts the cut scene when a collider on an accepted layer enters, then switches its own object
 * off.
 */
#include "game/action/FinalCutSceneTrigger.h"

#include "game/action/FinalCutScene.h"
#include "host/core/GameObject.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(FinalCutSceneTrigger);

void FinalCutSceneTrigger::Describe(host::TypeBuilder& t) {
    t.Field("_interractionLayer", &FinalCutSceneTrigger::_interractionLayer, "Layers of the player.");
    t.Field("_finalCutScene", &FinalCutSceneTrigger::_finalCutScene, "The cut scene started.").Required();
}

void FinalCutSceneTrigger::OnTriggerEnter(host::Collider& other) {
    if (_triggered || !_interractionLayer.Contains(other.GetGameObject().Layer())) return;
    // Set before the call, so another entry, even during Activate, can't start the scene again and
    // scale the camera offset twice.
    _triggered = true;
    if (FinalCutScene* scene = _finalCutScene.Get()) scene->Activate(other.GetGameObject());
    GetGameObject().SetActive(false);
}

}  // namespace game
