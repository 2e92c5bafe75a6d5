/*
 * Warns around the boss's starting position, then strikes and rests for a second, while Update
 * turns the boss toward the player as long as _activated is set.
 */
#include "game/bosses/BossMeleeAttack.h"

namespace game {

RW_REGISTER_COMPONENT(BossMeleeAttack);

host::Routine BossMeleeAttack::Act() {
    _activated = true;
    const host::Vector3 at = _actor->GetTransform().Position();
    SetAnimation(BossAction::Attack);
    co_await Warn(at);
    Strike();
    SetAnimation(BossAction::Idle);
    co_await host::WaitForSeconds(1);
}

void BossMeleeAttack::Update() {
    if (_activated) TurnToPlayer(_lookDirection);
}

}  // namespace game
