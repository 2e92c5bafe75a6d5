/*
 * Drives the animator through integer parameters that select a move and a float that follows the
 * object's motion. Calls that select a move end in Set; the timed ones go through Move, whose
 * routine lets a caller wait for the move's length, while the rolls use Invoke to return a
 * parameter to Run later. Independently of these, FixedUpdate compares the position with the one
 * from the previous step and reports the distance as "speed".
 */
#include "game/player/PlayerAnimation.h"

#include <string>

#include "host/animation/Animator.h"
#include "host/core/Transform.h"

namespace game {

RW_REGISTER_COMPONENT(PlayerAnimation);

void PlayerAnimation::Describe(host::TypeBuilder& t) {
    t.Field("_animator", &PlayerAnimation::_animator, "The body's animation controller.").Required();
    t.Field("_speedMultiplyer", &PlayerAnimation::_speedMultiplyer, 1.0f,
            "Scales the distance of one fixed step to the controller's \"speed\" range.");
    t.Operation("Floating", &PlayerAnimation::Floating);
    t.Operation("Throw", &PlayerAnimation::Throw);
    t.Operation("Idle", &PlayerAnimation::Idle);
    t.Operation("Rolling", &PlayerAnimation::Rolling);
    t.Operation("RollingShoot", &PlayerAnimation::RollingShoot);
    t.Operation("Slide", &PlayerAnimation::Slide);
    t.Operation("Run", &PlayerAnimation::Run);
    t.Operation("NormalizeAnimation", &PlayerAnimation::NormalizeAnimation);
    t.Operation("NormalizeAnimationUp", &PlayerAnimation::NormalizeAnimationUp);
    t.Operation("NormalizeAnimationDown", &PlayerAnimation::NormalizeAnimationDown);
}

// Without this the first fixed step would measure the distance from the default vector instead of
// from where the object stands.
void PlayerAnimation::Start() { _lastPosition = GetTransform().Position(); }

void PlayerAnimation::FixedUpdate() {
    _currentPosition = GetTransform().Position();
    // The distance is not divided by the step's time: walking 5 units per second with a 0.02 s
    // step reports 0.1 at a multiplier of 1.
    _animator->SetFloat("speed", (_currentPosition - _lastPosition).Magnitude() * _speedMultiplyer);
    _lastPosition = _currentPosition;
}

void PlayerAnimation::Set(std::string_view parameter, Animation value) {
    _animator->SetInteger(parameter, static_cast<int>(value));
}

// The routine holds only a view of the name, so the text must outlive it; the callers here pass
// string literals, which do. Nothing is reset after the wait: the parameter keeps its value until
// another call changes it.
host::Routine PlayerAnimation::Move(std::string_view parameter, Animation value, float seconds) {
    Set(parameter, value);
    co_await host::WaitForSeconds(seconds);
}

// These wrappers are plain functions that hand back Move's routine; the fixed numbers are seconds,
// and the versions with a delay leave the length to the caller.
host::Routine PlayerAnimation::HandJump() { return Move("animation", Animation::HandJump, 0.35f); }
host::Routine PlayerAnimation::HandIdle() { return Move("animation", Animation::HandIdle, 0.6f); }
host::Routine PlayerAnimation::HandDrop() { return Move("animation", Animation::HandDrop, 0.4f); }
host::Routine PlayerAnimation::JumpUpIE(float delay) { return Move("animation", Animation::JumpUp, delay); }
host::Routine PlayerAnimation::JumpDownIE() { return Move("animation", Animation::JumpDown, 0.25f); }
host::Routine PlayerAnimation::Slash(float delay) { return Move("animation", Animation::Slash, delay); }
host::Routine PlayerAnimation::TakeSword(float delay) { return Move("animation", Animation::TakeSword, delay); }
host::Routine PlayerAnimation::ARGetReady() { return Move("upperBody", Animation::ARGetReady, 0.5f); }

void PlayerAnimation::Floating() { Set("animation", Animation::Floating); }
void PlayerAnimation::Throw() { Set("animation", Animation::Throw); }
void PlayerAnimation::Idle() { Set("animation", Animation::Idle); }
void PlayerAnimation::Slide() { Set("animation", Animation::Slide); }
void PlayerAnimation::Run() { Set("animation", Animation::Run); }

void PlayerAnimation::Rolling() {
    Set("animation", Animation::Rolling);
    Set("downBody", Animation::Rolling);
    // The name must match the operation registered in Describe.
    Invoke("NormalizeAnimation", 1.2f);
}

void PlayerAnimation::RollingShoot() {
    Set("upperBody", Animation::Rolling);
    Invoke("NormalizeAnimationUp", 0.1f);
}

// Sets Run whatever move is selected by then, so a move started during the wait after Rolling is
// cut short when this fires.
void PlayerAnimation::NormalizeAnimation() { Set("animation", Animation::Run); }
void PlayerAnimation::NormalizeAnimationUp() { Set("upperBody", Animation::Run); }
void PlayerAnimation::NormalizeAnimationDown() { Set("downBody", Animation::Run); }

}  // namespace game
