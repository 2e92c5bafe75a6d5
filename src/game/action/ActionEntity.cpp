/*
 * Opens the slow-motion choice when a runner enters the trigger. OnTriggerEnter decides whether
 * the contact counts, HandOver first moves the player's rig onto the path follower if it isn't
 * there yet, and ActionController then shows the moves. CheckContent checks the authored moves
 * against the choice panel and reports those without a button, which the controller would silently
 * leave out.
 */
#include "game/action/ActionEntity.h"

#include <string>
#include <vector>

#include "game/action/ActionController.h"
#include "game/core/Log.h"
#include "game/core/Tools.h"
#include "game/player/CharacterAnimation.h"
#include "game/player/Follower.h"
#include "game/squad/SquadController.h"
#include "host/content/ContentCheck.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(ActionEntity);

void ActionEntity::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &ActionEntity::_layer, "Layers that set the trigger off.");
    t.Field("_actionData", &ActionEntity::_actionData, "The moves offered.");
    t.Field("_oreder", &ActionEntity::_oreder, 1, "Place on the stretch; only 1 acts.", host::FieldRange{1, 3});
    t.Field("_playerRig", &ActionEntity::_playerRig, "The player character's rig.").Required();
    t.Field("_pathFollower", &ActionEntity::_pathFollower, "The path follower that carries the rig.").Required();
    t.Field("_pathSource", &ActionEntity::_pathSource, "The path the follower moves on.").Required();
    t.Field("_cameraFollower", &ActionEntity::_cameraFollower, "The camera's follower.").Required();
    t.Field("_battleCanvas", &ActionEntity::_battleCanvas, "The interface of the shooting part, hidden.").Required();
    t.Field("_cutSceneCanvas", &ActionEntity::_cutSceneCanvas, "The interface of the stretch, shown.").Required();
    t.Check(&ActionEntity::CheckContent);
}

void ActionEntity::CheckContent(host::ContentCheck& check) const {
    const std::vector<const ActionController*> controllers = check.All<ActionController>();
    if (controllers.empty()) {
        check.Error("", "no ActionController in the scene to open the choice");
        return;
    }
    // Only the first controller found is measured, and a negative count ends the check without an
    // error.
    const int buttons = check.ChildCountOf(*controllers.front(), "_actionChoose");
    if (buttons < 0) return;
    const auto& types = _actionData.actionTypes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const int value = static_cast<int>(types[i]);
        // Values count from 0, so a panel of 4 buttons covers 0 to 3 and Explosion (4) is
        // reported.
        if (value < buttons) continue;
        check.Error("/_actionData/actionTypes/" + std::to_string(i),
                    "the choice panel has " + std::to_string(buttons) + " buttons, none for " +
                        *DescribeEnum(types[i]).NameOf(value) + " (child " + std::to_string(value) + ")");
    }
}

void ActionEntity::OnTriggerEnter(host::Collider& other) {
    if (_activated || !Tools::HasLayer(_layer, other.GetGameObject().Layer())) return;
    // Set before the order is tested, so a trigger of order 2 or 3 also reports Activated() after
    // its first contact.
    _activated = true;
    if (_oreder != 1) return;
    host::Transform& rig = *_playerRig;
    // A rig already carried by the follower stays where it is: moving the path's start would
    // make the runner jump.
    if (rig.Parent() != &_pathFollower->GetTransform()) HandOver(other.GetGameObject());
    if (ActionController* controller = ActionController::Instance()) controller->Activate(_actionData);
    if (SquadController* squad = SquadController::Instance()) squad->Stay();
}

void ActionEntity::HandOver(host::GameObject& entering) {
    if (CharacterAnimation* animation = entering.GetComponent<CharacterAnimation>()) animation->ChangeToCutSceneLayer();
    host::Transform& rig = *_playerRig;
    // Read before the rig changes parent, because its local position is zeroed further down.
    const host::Vector3 start = rig.Position();
    Log::_({"> rig at", start});
    host::Path& path = *_pathSource;
    // The path's first point moves to where the rig stands, so the ride begins there without a
    // jump. Points are in the path's own space: with an unrotated, unscaled path at (10, 0, 0), a
    // rig at (12, 0, 5) becomes (2, 0, 5).
    path.SetSampledPoint(0, path.GetTransform().InverseTransformPoint(start));
    host::Transform& follower = _pathFollower->GetTransform();
    // The follower is switched on before it takes the rig: a rig put under an inactive object
    // goes inactive too, and that ends its routines for good (the runner's own sword among them).
    _pathFollower->SetActive(true);
    rig.SetParent(&follower, true);
    // Clearing the local offset and turn puts the rig exactly on the follower, so from here on the
    // follower alone decides where it is and faces.
    rig.SetLocalPosition({});
    rig.SetLocalRotation(host::Quaternion::Identity());
    // The camera is given the follower rather than the rig, as the follower is what moves along
    // the path.
    _cameraFollower->SetTarget(follower);
    _battleCanvas->SetActive(false);
    _cutSceneCanvas->SetActive(true);
}

}  // namespace game
