/*
 * Leaps at the spot where the player stood when the action began. Act derives the warning mark and
 * the landing spot from that one reading, runs the turn and the leap as tweens beside the warning,
 * then strikes and shows the cracks for a second.
 */
#include "game/bosses/BossJumpAndAttack.h"

#include "host/math/Mathf.h"
#include "host/tween/Tween.h"

namespace game {

namespace {
constexpr float kMarkShare = 0.8f;
constexpr float kLandShare = 0.7f;
constexpr float kTurnTime = 0.2f;
}  // namespace

RW_REGISTER_COMPONENT(BossJumpAndAttack);

host::Routine BossJumpAndAttack::Act() {
    _activated = true;
    host::GameObject* player = _player.Get();
    if (!player) co_return;
    host::Transform& self = _actor->GetTransform();
    const host::Vector3 from = self.Position();
    const host::Vector3 way = player->GetTransform().Position() - from;
    const host::Vector3 mark = from + way * kMarkShare;
    // For a player 10 units away the mark lies at 8 units and the landing at 7.
    const host::Vector3 landing = from + way * kLandShare;
    // Straight above or below there is no heading to compute, so the previous angle is kept. A
    // player along +x gives Atan2(1, 0), which is 90 degrees.
    if (way.x != 0 || way.z != 0) _lookAngleY = host::Mathf::Atan2(way.x, way.z) * host::Mathf::Rad2Deg;
    host::Tween::Rotate(self, host::Vector3(0, _lookAngleY, 0), kTurnTime).SetEase(host::Ease::OutSine);
    MoveCracks(mark);
    SetAnimation(BossAction::JumpAndAttack);
    host::Tween leap = host::Tween::Move(self, landing, _attackDelay).SetEase(host::Ease::InOutSine);
    co_await Warn(mark);
    // Tweens step after routines: land first, then strike.
    leap.Kill(true);
    LandingShake();
    Strike();
    SetAnimation(BossAction::Idle);
    ShowCracks();
    co_await host::WaitForSeconds(1);
    HideCracks();
}

}  // namespace game
