#pragma once

#include "game/bosses/BossAreaAttack.h"

namespace game {

/// A jump in place: the warning circle fills around the boss, it lands with a shake, hurts
/// whoever is near and leaves cracks for a second.
class BossJumpAndHit : public BossAreaAttack {
    RW_COMPONENT(BossJumpAndHit)
public:
    static void Describe(host::TypeBuilder& t) { BossAreaAttack::Describe(t); }
    BossJumpAndHit() : BossAreaAttack(true) {}

    host::Routine Act() override;
};

}  // namespace game
