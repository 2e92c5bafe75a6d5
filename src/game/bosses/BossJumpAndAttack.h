#pragma once

#include "game/bosses/BossAreaAttack.h"

namespace game {

/// A leap at the player: the warning circle and the cracks are drawn 80 % of the way to where the
/// player stood, the boss lands 70 % of the way, and the strike falls around where it lands.
class BossJumpAndAttack : public BossAreaAttack {
    RW_COMPONENT(BossJumpAndAttack)
public:
    static void Describe(host::TypeBuilder& t) { BossAreaAttack::Describe(t); }
    BossJumpAndAttack() : BossAreaAttack(true) {}

    host::Routine Act() override;

    float LookAngleY() const { return _lookAngleY; }

private:
    float _lookAngleY = 0;
};

}  // namespace game
