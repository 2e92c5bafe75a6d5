/*
 * Waits frame by frame for the enemy to come within reach, then runs the slash as one sequence:
 * disable the enemy, slow the runner, draw, cut, regain speed and put the sword back. Hit leads,
 * and TakeSword runs beside it to move the sword into the hand after its own delay. `_enemy` is
 * read afresh after the waits because it may vanish during them.
 */
#include "game/action/Hitting.h"

#include "game/action/DieChecker.h"
#include "game/action/Movement.h"
#include "game/enemies/Enemy.h"
#include "game/player/CameraMotion.h"
#include "game/player/CharacterAnimation.h"

namespace game {

RW_REGISTER_COMPONENT(Hitting);

void Hitting::Describe(host::TypeBuilder& t) {
    t.Field("_movement", &Hitting::_movement, "The runner's path movement; unset: the one carrying the runner.");
    t.Field("_playerAnimation", &Hitting::_playerAnimation, "The runner's character animation.").Required();
    t.Field("_distanceToHit", &Hitting::_distanceToHit, "Distance to the enemy at which the slash starts.");
    t.Field("_takeSwordDelay", &Hitting::_takeSwordDelay, "Seconds before the sword moves into the hand.");
    t.Field("_attackAnimationDelay", &Hitting::_attackAnimationDelay, "Length of the draw, seconds.");
    t.Field("_attackDelay", &Hitting::_attackDelay, "Length of the slash, seconds.");
    t.Field("_sword", &Hitting::_sword, "The runner's sword.").Required();
    t.Field("_hand", &Hitting::_hand, "The hand that holds it.").Required();
    t.Field("_swordPositionPoint", &Hitting::_swordPositionPoint, "Where the sword rests.").Required();
    t.Field("_enemy", &Hitting::_enemy, "The enemy to slash.");
    t.Operation("Activate", &Hitting::Activate);
}

void Hitting::Activate() { StartRoutine(Hit()); }

host::Routine Hitting::Hit() {
    for (;;) {
        host::GameObject* enemy = _enemy.Get();
        if (!enemy || host::Vector3::Distance(enemy->GetTransform().Position(), GetTransform().Position()) <= _distanceToHit) {
            break;
        }
        co_await host::NextFrame();
    }
    if (host::GameObject* enemy = _enemy.Get()) {
        if (Enemy* swordsman = enemy->GetComponent<Enemy>()) swordsman->Disable();
    }
    // Counts from the same moment as the draw, so `_takeSwordDelay` should stay below
    // `_attackAnimationDelay` for the sword to be in hand when the slash starts.
    StartRoutine(TakeSword());
    host::Ref<Movement> movement(Movement::Driving(_movement, GetGameObject()));
    // Eased, not stopped: from 5 units per second the runner still covers about 1 unit in these
    // 0.4 s, so `_distanceToHit` has to leave room for it.
    if (Movement* m = movement.Get()) m->RemoveSpeed(true, 0.4f);
    if (CameraMotion* camera = CameraMotion::Instance()) camera->RotateTo();
    CharacterAnimation& animation = *_playerAnimation;
    co_await animation.TakeSword(_attackAnimationDelay);
    co_await animation.Slash(_attackDelay);
    if (host::GameObject* enemy = _enemy.Get()) {
        if (DieChecker* checker = enemy->GetComponent<DieChecker>()) checker->Die();
    }
    if (Movement* m = movement.Get()) m->NormalizeSpeed(true, 0.5f);
    // Matches the 0.5 s speed ramp, so the sword goes back once the runner is at normal speed.
    co_await host::WaitForSeconds(0.5f);
    host::Transform& sword = *_sword;
    sword.SetParent(&*_swordPositionPoint, false);
    sword.SetLocalPosition({});
    sword.SetLocalRotation(host::Quaternion::Identity());
    if (CameraMotion* camera = CameraMotion::Instance()) camera->RotateFrom();
    animation.RunCutS();
}

host::Routine Hitting::TakeSword() {
    co_await host::WaitForSeconds(_takeSwordDelay);
    Enemy::GripSword(*_sword, *_hand);
}

}  // namespace game
