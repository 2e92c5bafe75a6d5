/*
 * Walks the boss to the player by splitting the work between a routine and Update. Act sets
 * _follow and waits, Update steers the agent and tests the distance, and Arrive sets
 * _movedToTarget, which lets Act finish.
 */
#include "game/bosses/BossMove.h"

#include "game/core/ExtensionMethods.h"
#include "game/core/Log.h"
#include "host/navigation/NavMeshAgent.h"

namespace game {

RW_REGISTER_COMPONENT(BossMove);

void BossMove::Describe(host::TypeBuilder& t) {
    t.Field("_moveRadius", &BossMove::_moveRadius, "The walk ends once the player is this near.", {0, 1e6});
}

void BossMove::Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
                    const ActionPoints* actionPoints) {
    IBossAction::Init(actor, player, animator, actionPoints);
    _agent = actor ? actor->GetComponent<host::NavMeshAgent>() : nullptr;
}

host::Routine BossMove::Act() {
    host::GameObject* player = _player.Get();
    if (!player) co_return;
    // Cleared before the walk, since a flag left from the last arrival would end the wait below at
    // once.
    _movedToTarget = false;
    if (ExtensionMethods::InDistance(_actor->GetTransform(), player->GetTransform().Position(), _moveRadius)) {
        Log::_("IN F*** RADIUS", Log::kCyan);
        co_return;
    }
    _follow = true;
    SetAnimation(BossAction::Move);
    const host::WaitUntil arrived([this] { return _movedToTarget; });
    co_await arrived;
}

void BossMove::Update() {
    if (!_follow || !_actor) return;
    host::GameObject* player = _player.Get();
    if (!player) {
        // Arriving without a player releases Act, which would otherwise wait without end.
        Arrive();
        return;
    }
    const host::Vector3 at = player->GetTransform().Position();
    // The destination is renewed each frame, so the walk follows a moving player.
    if (host::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(at);
    if (ExtensionMethods::InDistance(_actor->GetTransform(), at, _moveRadius)) Arrive();
}

void BossMove::Arrive() {
    _follow = false;
    _movedToTarget = true;
    // Sending the agent to where the boss already stands cancels the rest of its path.
    if (host::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(_actor->GetTransform().Position());
}

}  // namespace game
