/*
 * Deals its damage to the target's Body within the call, with no range or facing test of its own;
 * a null target takes nothing.
 */
#include "game/enemies/MeleeAttack.h"

#include "game/combat/Body.h"

namespace game {

RW_REGISTER_COMPONENT(MeleeAttack);

void MeleeAttack::Describe(host::TypeBuilder& t) {
    t.Field("DangerType", &MeleeAttack::_dangerType, "Recorded as the cause on the body it hits.");
    t.Field("_damage", &MeleeAttack::_damage, "Hit points per blow.", {0, 1e9});
}

void MeleeAttack::Attack(Body* target, host::Transform& /*actor*/) {
    if (target) target->TakeDamage(_damage, _dangerType, 2, 2);
}

}  // namespace game
