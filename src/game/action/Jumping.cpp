/*
 * Lifts the visible body on a local height tween while Movement keeps carrying the runner along
 * the path, so a jump changes height and speed but not the route. Activate, called directly or by
 * the space key, runs Jump and keeps its handle in `_Jump`; Stop uses that handle and `_tween` to
 * end both. The runner's death event calls the same Stop.
 */
#include "game/action/Jumping.h"

#include "game/action/DieChecker.h"
#include "game/action/Movement.h"
#include "game/action/RunnerCapsule.h"
#include "game/core/Log.h"
#include "game/core/Tools.h"
#include "game/player/CharacterAnimation.h"
#include "host/core/World.h"
#include "host/input/Input.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(Jumping);

void Jumping::Describe(host::TypeBuilder& t) {
    t.Field("_movement", &Jumping::_movement, "The runner's path movement; unset: the one carrying the runner.");
    t.Field("_body", &Jumping::_body, "The visible body, moved up and down.").Required();
    t.Field("_height", &Jumping::_height, "How high the body rises, world units.");
    t.Field("_duration", &Jumping::_duration, "Seconds from the rise to the descent.", host::FieldRange{0.2, 60});
    t.Field("_speed", &Jumping::_speed, "Speed bonus while in the air, units per second.");
    t.Field("_playerAnimation", &Jumping::_playerAnimation, "The runner's character animation.").Required();
    t.Field("_dieChecker", &Jumping::_dieChecker, "The runner's death checker; its death stops the jump.").Required();
    t.Field("_capsuleCollider", &Jumping::_capsuleCollider, "The runner's capsule.").Required();
    t.Operation("Activate", &Jumping::Activate);
    t.Operation("Stop", &Jumping::Stop);
}

void Jumping::RegisterEvents() {
    if (DieChecker* checker = _dieChecker.Get()) checker->OnDie.Add(this, &Jumping::Stop);
}

void Jumping::UnregisterEvents() {
    if (DieChecker* checker = _dieChecker.Get()) checker->OnDie.Remove(this, &Jumping::Stop);
}

void Jumping::Update() {
    if (GetWorld().Get<host::Input>().GetKeyDown(host::Key::Space)) Activate();
}

void Jumping::Activate() { Tools::LaunchIEnum(*this, Jump(), _Jump); }

// Ends only the routine and the height tween; the capsule shape and the speed are not reset here.
void Jumping::Stop() {
    Tools::StopIEnum(*this, _Jump);
    _tween.Kill();
}

host::Routine Jumping::Jump() {
    Log::_("> JUMP");
    host::Transform& body = *_body;
    const float h0 = body.LocalPosition().y;
    RunnerCapsule::Set(*_capsuleCollider, RunnerCapsule::Shape::Jumping);
    CharacterAnimation& animation = *_playerAnimation;
    co_await animation.JumpUpIE(0.35f);
    host::Ref<Movement> movement(Movement::Driving(_movement, GetGameObject()));
    if (Movement* m = movement.Get()) m->SpeedUp(_speed, true, 0.05f);
    // With `_duration` 1 the rise takes 0.8 s and the body stays at the top for 0.2 s before the
    // descent.
    _tween = host::Tween::LocalMoveY(body, h0 + _height, 0.8f * _duration).SetEase(host::Ease::OutSine);
    co_await host::WaitForSeconds(_duration);
    if (Movement* m = movement.Get()) m->NormalizeSpeed(true, 0.2f);
    _tween = host::Tween::LocalMoveY(body, h0, 0.8f * _duration).SetEase(host::Ease::InSine);
    // The landing animation starts 0.15 s before the body is down: after 0.65 s of 0.8 s for
    // `_duration` 1. At the minimum of 0.2 the wait is still 0.01 s.
    co_await host::WaitForSeconds(0.8f * _duration - 0.15f);
    co_await animation.JumpDownIE();
    RunnerCapsule::Set(*_capsuleCollider, RunnerCapsule::Shape::Standing);
    animation.RunCutS();
}

}  // namespace game
