/*
 * Keeps a navigation agent heading for a target by renewing its destination on each update.
 */
#include "game/enemies/ZombieFollowController.h"

#include "game/enemies/EnemyController.h"
#include "host/animation/Animator.h"
#include "host/core/Transform.h"
#include "host/navigation/NavMeshAgent.h"

namespace game {

RW_REGISTER_COMPONENT(ZombieFollowController);

void ZombieFollowController::Describe(host::TypeBuilder& t) {
    t.Field("_target", &ZombieFollowController::_target, "Whom it chases; the generator sets the player.");
}

void ZombieFollowController::Awake() {
    // Update relies on this reference and does nothing if the object carries no agent.
    _agent = GetComponent<host::NavMeshAgent>();
    if (host::Animator* animator = GetGameObject().GetComponentInChildren<host::Animator>()) {
        animator->SetInteger("animation", static_cast<int>(EnemyController::AnimationType::Move));
    }
}

void ZombieFollowController::Update() {
    host::NavMeshAgent* agent = _agent.Get();
    // A switched-off agent is given no destination; the chase resumes by itself once it is active
    // again.
    if (!agent || !agent->IsActiveAndEnabled()) return;
    const host::GameObject* target = _target.Get();
    // The zombie's own position as destination cancels whatever path was left from a lost target.
    agent->SetDestination(target ? target->GetTransform().Position() : GetTransform().Position());
}

}  // namespace game
