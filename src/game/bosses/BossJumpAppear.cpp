/*
 * Brings the boss down from above onto a chased spot. Act starts the warning circle and keeps the
 * time, while Update moves the circle toward the player; _endAction ends the chase, after which
 * Act takes the circle's position as the landing spot.
 */
#include "game/bosses/BossJumpAppear.h"

#include "game/bosses/CircleFillIndicator.h"
#include "host/math/Mathf.h"
#include "host/tween/Tween.h"

namespace game {

namespace {
constexpr float kDropHeight = 20;
constexpr float kDropTime = 0.05f;
}  // namespace

RW_REGISTER_COMPONENT(BossJumpAppear);

void BossJumpAppear::Describe(host::TypeBuilder& t) {
    BossAreaAttack::Describe(t);
    t.Field("_speed", &BossJumpAppear::_speed, "Share of the way to the player the circle closes each frame.",
            {0, 1});
}

host::Routine BossJumpAppear::Act() {
    _activated = true;
    host::GameObject* player = _player.Get();
    if (!player) co_return;
    host::Vector3 spot = player->GetTransform().Position();
    CircleFillIndicator* circle = _circleFillIndicator.Get();
    // Started as a routine of the circle instead of being awaited, so that Act can start the
    // animation while the circle is still running.
    if (circle) circle->StartRoutine(circle->Activate(spot, _attackRadius, _attackDelay));
    // Starts the animation 0.5 s before the drop: a delay of 2 waits 1.5 s here and 0.5 s below. A
    // delay of 0.5 or less skips this wait.
    if (_attackDelay > _animationDelay) co_await host::WaitForSeconds(_attackDelay - _animationDelay);
    SetAnimation(BossAction::JumpAndHit);
    co_await host::WaitForSeconds(_animationDelay);
    _endAction = true;
    // Looked up again because the circle may have gone during the waits; the spot then remains
    // where the player first stood.
    if (CircleFillIndicator* c = _circleFillIndicator.Get()) spot = c->GetTransform().Position();
    host::Transform& self = _actor->GetTransform();
    self.SetPosition(spot + host::Vector3::Up() * kDropHeight);
    host::Tween drop = host::Tween::Move(self, spot, kDropTime).SetEase(host::Ease::OutSine);
    co_await host::WaitForSeconds(kDropTime);
    // Tweens step after routines: land first, then strike.
    drop.Kill(true);
    LandingShake();
    Strike();
    SetAnimation(BossAction::Idle);
    MoveCracks(spot);
    ShowCracks();
    co_await host::WaitForSeconds(1);
    co_await host::WaitForSeconds(1);
    HideCracks();
}

void BossJumpAppear::Update() {
    if (!_activated || _endAction || !_actor) return;
    CircleFillIndicator* circle = _circleFillIndicator.Get();
    host::GameObject* player = _player.Get();
    if (!circle || !player) return;
    const host::Vector3 at = circle->GetTransform().Position();
    // Closes a share of the remaining gap, so the circle slows as it nears: with 0.05, a gap of 10
    // becomes 9.5, then 9.025. Clamping keeps it from overshooting the player.
    circle->Move(at + (player->GetTransform().Position() - at) * host::Mathf::Clamp01(_speed));
}

}  // namespace game
