/*
 * Makes the boss stand and face the player: Act raises a flag and returns after one frame, while
 * Update turns the boss until Deactivate, so the length of the idle comes from the controller's
 * pause.
 */
#include "game/bosses/BossIdle.h"

#include "game/core/Log.h"

namespace game {

RW_REGISTER_COMPONENT(BossIdle);

host::Routine BossIdle::Act() {
    Log::_("> BOSS ACTION");
    _activated = true;
    SetAnimation(BossAction::Idle);
    co_await host::NextFrame();
}

void BossIdle::Update() {
    if (_activated) TurnToPlayer(_lookDirection);
}

}  // namespace game
