#pragma once

#include "game/bosses/BossAreaAttack.h"

namespace game {

/// A blow around the boss where it stands, after the warning circle fills; the boss keeps
/// turning toward the player meanwhile.
class BossMeleeAttack : public BossAreaAttack {
    RW_COMPONENT(BossMeleeAttack)
public:
    static void Describe(host::TypeBuilder& t) { BossAreaAttack::Describe(t); }
    BossMeleeAttack() : BossAreaAttack(false) {}

    host::Routine Act() override;

protected:
    void Update() override;

private:
    host::Vector3 _lookDirection;
};

}  // namespace game
