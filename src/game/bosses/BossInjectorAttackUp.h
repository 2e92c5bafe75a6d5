#pragma once

#include "game/bosses/BossInjectorAttack.h"

namespace game {

/// One bomb straight up; it comes down somewhere near the boss.
class BossInjectorAttackUp : public BossInjectorAttack {
    RW_COMPONENT(BossInjectorAttackUp)
public:
    static constexpr int _attackCount = 1;

    static void Describe(host::TypeBuilder& t);
    BossInjectorAttackUp() : BossInjectorAttack(0.05f) {}

    host::Routine Act() override;

private:
    float _power = 10;
};

}  // namespace game
