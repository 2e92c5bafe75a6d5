/*
 * Makes one movement decision per frame in Update, from three flags that each change once and
 * never go back: _recruted, _canMove and _moveToPosition. Orders only set flags and a position;
 * the agent receives its destination in Update.
 */
#include "game/squad/SquadMember.h"

#include <algorithm>

#include "game/player/CharacterAnimation.h"
#include "game/squad/Ally.h"
#include "host/core/Transform.h"
#include "host/navigation/NavMeshAgent.h"

namespace game {

RW_REGISTER_COMPONENT(SquadMember);

void SquadMember::Describe(host::TypeBuilder& t) {
    t.Field("_targetLayer", &SquadMember::_targetLayer, "Layer the member moves to when it joins.", {0, 31});
    t.Field("_characterAnimation", &SquadMember::_characterAnimation, "Kept for content; nothing reads it.");
    t.Field("_target", &SquadMember::_target, "Whom the member follows once it joined (the player).");
    t.Field("_ally", &SquadMember::_ally, "The member's fighting side.").Required();
    t.Field("_agent", &SquadMember::_agent, "The navigation agent that moves the member.").Required();
    t.Field("_zombieKillToRecrute", &SquadMember::_zombieKillToRecrute, "The guards; all must die before it joins.");
    t.CarriedByTag<SquadMember>(kTag);
}

Ally* SquadMember::GetAlly() const { return _ally.Get(); }

// A destroyed guard reads as an empty reference. With no guards listed the result is false, so
// such a member joins on its first Update.
bool SquadMember::GuardsLeft() const {
    return std::any_of(_zombieKillToRecrute.begin(), _zombieKillToRecrute.end(),
                       [](const host::Ref<host::GameObject>& guard) { return bool(guard); });
}

void SquadMember::Recruit() {
    _recruted = true;
    // A single layer index from 0 to 31, not a mask.
    GetGameObject().SetLayer(_targetLayer);
    _ally->AllowShooting();
}

void SquadMember::Update() {
    if (!_canMove) return;
    if (!_recruted) {
        // Joining takes the frame; following starts with the next one.
        if (!GuardsLeft()) Recruit();
    } else if (!_moveToPosition) {
        // The destination is renewed each frame because the target moves. Once the target is gone
        // no new one is set.
        if (const host::GameObject* target = _target.Get()) {
            _agent->SetDestination(target->GetTransform().Position());
            return;
        }
    }
    // Reached by captives and recruits alike, which is how a walk order works before joining and
    // even in the joining frame.
    if (_moveToPosition) _agent->SetDestination(_movePosition);
}

}  // namespace game
