/*
 * Makes the runner somersault through the air while throwing stars at the listed enemies. Activate
 * leads: it speeds the runner up and, after the take-off, starts Shoot for the throws and Jumping
 * for the height, which then run on their own clocks. Activate undoes speed, time scale and camera
 * after `_targetTranslateForwardDuration`, while Jumping takes its own timing for the landing from
 * the same field.
 */
#include "game/action/RollAndKill.h"

#include "game/action/Movement.h"
#include "game/action/Suriken.h"
#include "game/core/TimeController.h"
#include "game/enemies/Enemy.h"
#include "game/player/CameraMotion.h"
#include "game/player/CharacterAnimation.h"
#include "host/content/ContentCheck.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(RollAndKill);

void RollAndKill::Describe(host::TypeBuilder& t) {
    t.Field("_movement", &RollAndKill::_movement, "The runner's path movement; unset: the one carrying the runner.");
    t.Field("_playerAnimation", &RollAndKill::_playerAnimation, "The runner's character animation.").Required();
    t.Field("_body", &RollAndKill::_body, "The visible body, lifted and turned over.").Required();
    t.Field("_targetYPosition", &RollAndKill::_targetYPosition, "Local height at the top of the roll.");
    t.Field("_targetTranslateYDuration", &RollAndKill::_targetTranslateYDuration, "Seconds of the rise.");
    t.Field("_targetTranslateForwardDuration", &RollAndKill::_targetTranslateForwardDuration,
            "Seconds of the whole roll.", host::FieldRange{0.5, 60});
    t.Field("_targetRotationDuration", &RollAndKill::_targetRotationDuration, "Seconds of one somersault.");
    t.Field("_speedUp", &RollAndKill::_speedUp, "Speed bonus during the roll, units per second.");
    t.Field("_surikenModel", &RollAndKill::_surikenModel, "The star in the runner's hand.").Required();
    t.Field("_suriken", &RollAndKill::_suriken, "The thrown star.").Required().Carrying<Suriken>();
    t.Field("_shootDelays", &RollAndKill::_shootDelays, "Seconds before each throw, one per enemy.");
    t.Field("_enemies", &RollAndKill::_enemies, "The enemies, one per throw.");
    t.Field("_slowMotion", &RollAndKill::_slowMotion, false, "Roll in slow motion (time scale 0.3).");
    t.Operation("Roll", &RollAndKill::Roll);
    t.Check(&RollAndKill::CheckContent);
}

void RollAndKill::CheckContent(host::ContentCheck& check) const {
    // More enemies than throws passes: the extra ones are only disabled by Shoot.
    if (_shootDelays.size() > _enemies.size()) {
        check.Error("/_shootDelays", std::to_string(_shootDelays.size()) + " throws for " +
                                         std::to_string(_enemies.size()) + " enemies: one enemy per throw is needed");
    }
}

void RollAndKill::Roll() { StartRoutine(Activate()); }

host::Routine RollAndKill::Activate() {
    host::Ref<Movement> movement(Movement::Driving(_movement, GetGameObject()));
    CharacterAnimation& animation = *_playerAnimation;
    if (Movement* m = movement.Get()) m->SpeedUp(_speedUp, true, 0.5f);
    co_await animation.JumpUpIE(0.35f);
    // A whole turn is added to the present rotation, so the body ends facing as it began.
    host::Tween::LocalRotate(*_body, {360, 0, 0}, _targetRotationDuration, host::RotateMode::LocalAxisAdd)
        .SetEase(host::Ease::Linear);
    StartRoutine(Shoot());
    StartRoutine(Jumping());
    if (CameraMotion* camera = CameraMotion::Instance()) camera->RotateTo();
    TimeController* time = TimeController::Instance();
    // The same condition guards both ChangeTime calls, so the scale is set back to 1 only when it
    // was lowered here.
    if (_slowMotion && time) time->ChangeTime(0.3f, 0.5f, true);
    animation.Rolling();
    co_await host::WaitForSeconds(_targetTranslateForwardDuration);
    if (Movement* m = movement.Get()) m->NormalizeSpeed(true, 0.5f);
    if (_slowMotion && time) time->ChangeTime(1, 0.5f, true);
    if (CameraMotion* camera = CameraMotion::Instance()) camera->RotateFrom();
    animation.NormalizeAnimationDown();
}

host::Routine RollAndKill::Jumping() {
    const float t = _targetTranslateForwardDuration;
    host::Transform& body = *_body;
    // The rise should end within 0.75 of the roll's duration, or its tween and the descent's both
    // write the height.
    host::Tween::LocalMoveY(body, _targetYPosition, _targetTranslateYDuration).SetEase(host::Ease::OutSine);
    co_await host::WaitForSeconds(0.75f * t);
    // The descent outlasts the roll: for 2 s it starts at 1.5 s and ends at 2.5 s, with the
    // landing animation from 2.15 s. It ends at local height 0, so that must be the body's rest
    // height.
    host::Tween::LocalMoveY(body, 0, 0.5f * t).SetEase(host::Ease::InSine);
    co_await host::WaitForSeconds(0.5f * t - 0.35f);
    CharacterAnimation& animation = *_playerAnimation;
    co_await animation.JumpDownIE();
    animation.RunCutS();
}

host::Routine RollAndKill::Shoot() {
    // Disables the whole list up front, before the first delay, including enemies whose throw
    // comes much later.
    for (const host::Ref<host::GameObject>& enemy : _enemies) {
        if (host::GameObject* alive = enemy.Get()) {
            if (Enemy* swordsman = alive->GetComponent<Enemy>()) swordsman->Disable();
        }
    }
    _surikenModel->GetGameObject().SetActive(true);
    for (std::size_t i = 0; i < _shootDelays.size(); ++i) {
        // Delays add up: 0.2 and 0.3 throw at 0.2 s and 0.5 s. An enemy already gone still uses
        // its delay, so later throws keep their time.
        co_await host::WaitForSeconds(_shootDelays[i]);
        host::GameObject* enemy = i < _enemies.size() ? _enemies[i].Get() : nullptr;
        if (!enemy) continue;
        const host::Vector3 from = _surikenModel->Position();
        const host::Transform& target = enemy->GetTransform();
        // Aims one unit above the enemy's origin, along its own up axis.
        const host::Vector3 aim = target.Position() + target.Up() - from;
        host::GameObject* star = host::Instantiate(GetWorld(), _suriken, from, host::Quaternion::Identity());
        // A star starting right at its aim point has no direction to normalise and keeps the
        // identity rotation.
        if (star && aim.SqrMagnitude() > 1e-12f) {
            star->GetTransform().SetRotation(host::Quaternion::LookRotation(aim.Normalized(), host::Vector3::Up()));
        }
        _playerAnimation->RollingShoot();
    }
}

}  // namespace game
