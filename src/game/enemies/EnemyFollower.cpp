/*
 * Keeps a navigation agent heading for a target by giving it the target's current position on each
 * frame while following is on.
 */
#include "game/enemies/EnemyFollower.h"

#include "host/navigation/NavMeshAgent.h"

namespace game {

RW_REGISTER_COMPONENT(EnemyFollower);

void EnemyFollower::Describe(host::TypeBuilder& /*t*/) {}

void EnemyFollower::Awake() { _agent = GetComponent<host::NavMeshAgent>(); }

EnemyFollower& EnemyFollower::SetTarget(host::GameObject* target) {
    _target = target;
    return *this;
}

void EnemyFollower::Update() {
    const host::GameObject* target = _target.Get();
    host::NavMeshAgent* agent = _agent.Get();
    // A missing target or a disabled agent skips the frame without ending following.
    if (_following && target && agent && agent->IsActiveAndEnabled()) {
        agent->SetDestination(target->GetTransform().Position());
    }
}

void EnemyFollower::Stop() {
    host::NavMeshAgent* agent = _agent.Get();
    // Its own position as the goal replaces the last one Update set.
    if (agent && agent->IsActiveAndEnabled()) agent->SetDestination(GetTransform().Position());
    _following = false;
}

}  // namespace game
