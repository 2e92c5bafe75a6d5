#pragma once

#include "game/bosses/BossInjectorAttack.h"

namespace game {

/// A burst of bombs along the attack point's forward direction, pushed harder the farther the
/// player stands (backwards when the player is within 2 units).
class BossInjectorAttackForward : public BossInjectorAttack {
    RW_COMPONENT(BossInjectorAttackForward)
public:
    static void Describe(host::TypeBuilder& t);
    BossInjectorAttackForward() : BossInjectorAttack(0.01f) {}

    host::Routine Act() override;

private:
    int _attackCount = 3;
    float _offsetTimeIn = 0.01f;
};

}  // namespace game
