/*
 * Runs a timed slide as a routine, started by the left control key or the Activate operation. The
 * routine lowers the capsule, raises the speed and plays the slide. After the wait it undoes these
 * in reverse order.
 */
#include "game/action/Slide.h"

#include "game/action/Movement.h"
#include "game/action/RunnerCapsule.h"
#include "game/core/Log.h"
#include "game/player/CharacterAnimation.h"
#include "host/core/World.h"
#include "host/input/Input.h"

namespace game {

RW_REGISTER_COMPONENT(Slide);

void Slide::Describe(host::TypeBuilder& t) {
    t.Field("_movement", &Slide::_movement, "The runner's path movement; unset: the one carrying the runner.");
    t.Field("_playerAnimation", &Slide::_playerAnimation, "The runner's character animation.").Required();
    t.Field("_capsuleCollider", &Slide::_capsuleCollider, "The runner's capsule.").Required();
    t.Field("_duration", &Slide::_duration, "Seconds on the ground.");
    t.Field("_speed", &Slide::_speed, "Speed bonus while sliding, units per second.");
    t.Operation("Activate", &Slide::Activate);
}

void Slide::Update() {
    if (GetWorld().Get<host::Input>().GetKeyDown(host::Key::LeftControl)) Activate();
}

void Slide::Activate() { StartRoutine(ToSlide()); }

host::Routine Slide::ToSlide() {
    Log::_("> SLIDE");
    RunnerCapsule::Set(*_capsuleCollider, RunnerCapsule::Shape::Sliding);
    // Resolved once and held across the wait, so the speed goes back to normal on the same
    // Movement that got the bonus. If that one is gone by then, Get gives null and the step is
    // skipped.
    host::Ref<Movement> movement(Movement::Driving(_movement, GetGameObject()));
    if (Movement* m = movement.Get()) m->SpeedUp(_speed, true, 0.1f);
    _playerAnimation->Slide();
    co_await host::WaitForSeconds(_duration);
    _playerAnimation->RunCutS();
    if (Movement* m = movement.Get()) m->NormalizeSpeed(true, 0.4f);
    RunnerCapsule::Set(*_capsuleCollider, RunnerCapsule::Shape::Standing);
}

}  // namespace game
