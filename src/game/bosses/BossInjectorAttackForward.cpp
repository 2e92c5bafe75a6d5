/*
 * Throws a burst of bombs at the player's distance. Act plays an attack animation and a wind-up
 * for each shot, then measures the distance afresh and passes an impulse to the base class's
 * Shoot. A player who disappears ends the burst.
 */
#include "game/bosses/BossInjectorAttackForward.h"

namespace game {

namespace {
constexpr float kStart = 0.75f;
constexpr float kFirstWindUp = 0.9f;
constexpr float kWindUp = 0.4f;
constexpr float kAfterShot = 0.35f;
constexpr float kNear = 2;
}  // namespace

RW_REGISTER_COMPONENT(BossInjectorAttackForward);

void BossInjectorAttackForward::Describe(host::TypeBuilder& t) {
    BossInjectorAttack::Describe(t);
    t.Field("_attackCount", &BossInjectorAttackForward::_attackCount, "Bombs per performance.", {0, 1000});
    t.Field("_offsetTimeIn", &BossInjectorAttackForward::_offsetTimeIn,
            "Extra wind-up before each shot after the first, on top of 0.4 s.", {0, 1e6});
}

host::Routine BossInjectorAttackForward::Act() {
    co_await host::WaitForSeconds(kStart);
    for (int shot = 0; shot < _attackCount; ++shot) {
        SetAnimation(BossAction::Attack);
        // The first bomb leaves 0.75 + 0.9 = 1.65 s after the start. With the default offsets of
        // 0.01, later ones follow 0.36 + 0.41 = 0.77 s apart.
        co_await host::WaitForSeconds(shot == 0 ? kFirstWindUp : _offsetTimeIn + kWindUp);
        host::GameObject* player = _player.Get();
        host::Transform* point = _actionPoint.Get();
        // Read after the wait, since the player may have gone during the wind-up.
        if (!player) co_return;
        if (point) {
            const float distance =
                (player->GetTransform().Position() - _actor->GetTransform().Position()).Magnitude();
            // At 7 units the impulse is 5, at 2 units it is zero, and at 1 unit it is -1, which
            // pushes the bomb backwards.
            Shoot(point->Forward() * (distance - kNear));
        }
        co_await host::WaitForSeconds(_offsetTimeOut + kAfterShot);
    }
}

}  // namespace game
