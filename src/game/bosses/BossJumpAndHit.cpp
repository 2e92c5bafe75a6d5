/*
 * Strikes around the boss's own position: Act awaits the warning there, then shakes, strikes and
 * shows the cracks for a second, with no need of a player.
 */
#include "game/bosses/BossJumpAndHit.h"

namespace game {

RW_REGISTER_COMPONENT(BossJumpAndHit);

host::Routine BossJumpAndHit::Act() {
    _activated = true;
    const host::Vector3 at = _actor->GetTransform().Position();
    MoveCracks(at);
    SetAnimation(BossAction::JumpAndHit);
    co_await Warn(at);
    LandingShake();
    Strike();
    SetAnimation(BossAction::Idle);
    ShowCracks();
    co_await host::WaitForSeconds(1);
    HideCracks();
}

}  // namespace game
