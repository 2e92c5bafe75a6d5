/*
 * Casts the action to its enum value: Throw, for instance, writes 2.
 */
#include "game/bosses/Animate.h"

#include "host/animation/Animator.h"

namespace game {

void Animate::Boss(host::Animator* animator, BossAction bossAction) {
    if (animator) animator->SetInteger("animation", static_cast<int>(bossAction));
}

}  // namespace game
