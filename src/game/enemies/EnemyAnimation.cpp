/*
 * Drives the swordsman's animator through one integer parameter and turns each timed move into a
 * routine that its caller can await.
 */
#include "game/enemies/EnemyAnimation.h"

#include "host/animation/Animator.h"

namespace game {

RW_REGISTER_COMPONENT(EnemyAnimation);

void EnemyAnimation::Describe(host::TypeBuilder& t) {
    t.Field("_animator", &EnemyAnimation::_animator, "The swordsman's animation controller.").Required();
    t.Operation("Idle", &EnemyAnimation::Idle);
}

void EnemyAnimation::Idle() { _animator->SetInteger("animation", static_cast<int>(Animation::Idle)); }

// The wait does not reset the parameter, so the move's value stays set until another move or Idle
// overwrites it.
host::Routine EnemyAnimation::Play(Animation value, float delay) {
    _animator->SetInteger("animation", static_cast<int>(value));
    co_await host::WaitForSeconds(delay);
}

host::Routine EnemyAnimation::TakeSword(float delay) { return Play(Animation::TakeSword, delay); }

host::Routine EnemyAnimation::Slash(float delay) { return Play(Animation::Slash, delay); }

}  // namespace game
