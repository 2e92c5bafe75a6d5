/*
 * Throws a single bomb upward: after a short start delay Act plays the jump animation, waits out
 * the wind-up, calls the base class's Shoot and then rests in the idle pose.
 */
#include "game/bosses/BossInjectorAttackUp.h"

namespace game {

namespace {
constexpr float kStart = 0.75f;
constexpr float kWindUp = 0.9f;
constexpr float kAfterShot = 0.35f;
constexpr float kRecovery = 1;
}  // namespace

RW_REGISTER_COMPONENT(BossInjectorAttackUp);

void BossInjectorAttackUp::Describe(host::TypeBuilder& t) {
    BossInjectorAttack::Describe(t);
    t.Field("_power", &BossInjectorAttackUp::_power, "Upward impulse of the bomb.", {0, 1e6});
}

host::Routine BossInjectorAttackUp::Act() {
    co_await host::WaitForSeconds(kStart);
    // The player is checked here alone; one who leaves during the wind-up does not stop the throw.
    if (!_player) co_return;
    SetAnimation(BossAction::JumpAndAttack);
    co_await host::WaitForSeconds(kWindUp);
    Shoot(host::Vector3::Up() * _power);
    // With the default offset of 0.05 this is 0.4 s, so the whole action lasts 0.75 + 0.9 + 0.4 +
    // 1 = 3.05 s.
    co_await host::WaitForSeconds(_offsetTimeOut + kAfterShot);
    SetAnimation(BossAction::Idle);
    co_await host::WaitForSeconds(kRecovery);
}

}  // namespace game
