/*
 * Sorts whatever enters the volume by the components on its object and hands it to the matching
 * RideController call. The layer test comes first, and without a controller the contact is dropped
 * before any state changes.
 */
#include "game/rides/RideTrigger.h"

#include "game/combat/Body.h"
#include "game/core/Log.h"
#include "game/core/Tools.h"
#include "game/enemies/ZombieFollowController.h"
#include "game/rides/CarRiding.h"
#include "game/rides/RideController.h"
#include "game/squad/SquadMember.h"
#include "host/core/World.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(RideTrigger);

void RideTrigger::Describe(host::TypeBuilder& t) {
    t.Field("_carRiding", &RideTrigger::_carRiding, "The car this trigger rides on.").Required();
    t.Field("_playerLayer", &RideTrigger::_playerLayer,
            "Layers of the player, recruited allies and ride runners; anything else on them starts the ride.");
    t.Field("_visualPart", &RideTrigger::_visualPart, "Removed when the ride starts (a boarding marker); optional.");
}

void RideTrigger::OnTriggerEnter(host::Collider& other) {
    host::GameObject& object = other.GetGameObject();
    if (!Tools::HasLayer(_playerLayer, object.Layer())) return;
    Log::_(object.Name());
    RideController* ride = RideController::Instance();
    if (!ride) return;
    // Members are picked out first: one without a ZombieFollowController would otherwise fall into
    // the next branch and be passed to StartRide as the player.
    if (SquadMember* member = object.GetComponent<SquadMember>()) {
        ride->LoadMemberToCar(*member);
        return;
    }
    if (!object.GetComponent<ZombieFollowController>() || _activatedLoseScene) {
        // The reference reads empty once the marker is destroyed, so later entries skip this and
        // only call StartRide.
        if (host::GameObject* visual = _visualPart.Get()) GetWorld().Destroy(*visual);
        ride->StartRide(object.GetTransform());
        return;
    }
    // Only the Body component goes; the object stays, because its agent is handed to LoseScene
    // below.
    if (Body* body = object.GetComponent<Body>()) GetWorld().Destroy(body);
    _activatedLoseScene = true;
    _carRiding->SetSpeed(1);
    if (auto* agent = object.GetComponent<host::NavMeshAgent>()) ride->LoseScene(*agent);
}

}  // namespace game
