/*
 * Translates game events into animator parameters, layer weights and weapon states. Walking is
 * continuous: FixedUpdate turns motion or joystick input into two blend values for as long as
 * _moveAnimation is set. The other actions write an integer parameter once, and the animation
 * controller keeps that value until another call replaces it. Timed moves share Move, while
 * Rolling and RollingShoot schedule their own return to Run through Invoke.
 */
#include "game/player/CharacterAnimation.h"

#include "game/core/LevelStarter.h"
#include "host/animation/Animator.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/tween/Tween.h"
#include "host/ui/Joystick.h"

namespace game {

RW_REGISTER_COMPONENT(CharacterAnimation);

namespace {

constexpr float kBlendDamping = 0.05f;
constexpr float kLayerFade = 0.5f;

}  // namespace

void CharacterAnimation::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Field("_animator", &CharacterAnimation::_animator, "The body's animation controller.");
    t.Field("_weaponAnimator", &CharacterAnimation::_weaponAnimator,
            "The held gun's animation controller; optional.");
    t.Field("_useJoystick", &CharacterAnimation::_useJoystick, false,
            "Walk blend from the joystick instead of from the character's motion.");
    t.Field("_speedMultiplyer", &CharacterAnimation::_speedMultiplyer, 1.0f,
            "Authored with the controllers; the game does not read it.");
    t.Operation("EnableMoveAnimation", &CharacterAnimation::EnableMoveAnimation);
    t.Operation("ChangeToBaseLayer", &CharacterAnimation::ChangeToBaseLayer);
    t.Operation("ChangeToBattleLayer", &CharacterAnimation::ChangeToBattleLayer);
    t.Operation("ChangeToCutSceneLayer", &CharacterAnimation::ChangeToCutSceneLayer);
    t.Operation("RunCutS", &CharacterAnimation::RunCutS);
    t.Operation("Floating", &CharacterAnimation::Floating);
    t.Operation("Slide", &CharacterAnimation::Slide);
    t.Operation("Rolling", &CharacterAnimation::Rolling);
    t.Operation("IdleCutS", &CharacterAnimation::IdleCutS);
    t.Operation("Throw", &CharacterAnimation::Throw);
    t.Operation("Win", &CharacterAnimation::Win);
    t.Operation("RollingShoot", &CharacterAnimation::RollingShoot);
    // Rolling and RollingShoot pass this name and the next one to Invoke as strings, so these
    // entries and those calls must be renamed together.
    t.Operation("NormalizeAnimation", &CharacterAnimation::NormalizeAnimation);
    t.Operation("NormalizeAnimationUp", &CharacterAnimation::NormalizeAnimationUp);
    t.Operation("NormalizeAnimationDown", &CharacterAnimation::NormalizeAnimationDown);
}

void CharacterAnimation::Start() {
    // In a scene without a LevelStarter the joystick stays null, and joystick mode then leaves the
    // blend values alone.
    if (LevelStarter* starter = GetWorld().FindObjectOfType<LevelStarter>()) _joystick = starter->joystick;
    // Without this the first step would read the whole way from the origin as motion.
    _lastPosition = GetTransform().Position();
}

void CharacterAnimation::FixedUpdate() {
    if (!_moveAnimation) return;
    const host::Transform& self = GetTransform();
    _currentPosition = self.Position();
    bool blend = true;
    host::Vector3 direction;
    if (_useJoystick) {
        if (host::Joystick* joystick = _joystick.Get()) {
            direction = {joystick->Horizontal(), 0, joystick->Vertical()};
        } else {
            // No joystick means no input to judge by, so the parameters keep their last values
            // instead of being driven to zero.
            blend = false;
        }
    } else {
        direction = _currentPosition - _lastPosition;
        // Height is dropped so that jumping or falling does not count as walking.
        direction.y = 0;
    }
    if (blend) {
        // Normalised: any motion blends at full walk, whatever the speed.
        if (direction.Magnitude() > 0) direction = direction.Normalized();
        const float dt = GetWorld().GetTime().DeltaTime();
        // The dot products express the world direction in the character's own axes. A character
        // facing along Z that moves along X gets velocityZ 0 and velocityX 1 if X is its right;
        // walking backwards gives velocityZ -1. A zero direction eases both to 0 through the
        // damping.
        _animator->SetFloat("velocityZ", host::Vector3::Dot(direction, self.Forward()), kBlendDamping, dt);
        _animator->SetFloat("velocityX", host::Vector3::Dot(direction, self.Right()), kBlendDamping, dt);
    }
    // Also stored in joystick mode, so the position is current whichever source drives the blend.
    _lastPosition = _currentPosition;
}

void CharacterAnimation::PlayWeapon(std::string_view name, int layer, float time, bool looped) {
    if (!looped) {
        // Only the name is compared: the same state asked for on another layer or from another
        // time is dropped too.
        if (name == _lastAnimation) return;
        // Remembered before the weapon animator is checked, so the name counts as played even when
        // no gun is held.
        _lastAnimation = std::string(name);
    }
    if (host::Animator* weapon = _weaponAnimator.Get()) weapon->Play(name, layer, time);
}

host::Routine CharacterAnimation::DisableMoveAnimation() {
    // Cleared before the wait, so that no FixedUpdate after this writes a walking value over the
    // zeros below.
    _moveAnimation = false;
    co_await host::WaitForEndOfFrame();
    // Set without damping, so the walk stops at once instead of easing out.
    _animator->SetFloat("velocityZ", 0);
    _animator->SetFloat("velocityX", 0);
}

void CharacterAnimation::EnableMoveAnimation() { _moveAnimation = true; }

void CharacterAnimation::Idle(bool hasPriority) {
    if (hasPriority) {
        _reloading = false;
    } else if (_reloading) {
        return;
    }
    _animator->SetInteger("state", static_cast<int>(State::Idle));
}

void CharacterAnimation::Run(host::Vector3 /*value*/) { _animator->SetInteger("state", static_cast<int>(State::Run)); }

void CharacterAnimation::AnimateUp(State state) { _animator->SetInteger("state_up", static_cast<int>(state)); }

// Fades each layer from its current weight, so a change made halfway through another fade starts
// without a jump. Needs _animator to be assigned.
void CharacterAnimation::ChangeLayers(float w0, float w1, float w2, float w3) {
    host::Animator& animator = *_animator;
    const float weights[] = {w0, w1, w2, w3};
    for (int layer = 0; layer < 4; ++layer) {
        // The tweens outlive this call, so the lambdas capture their own reference and layer
        // number by value; capturing the locals by reference would leave them dangling.
        host::Ref<host::Animator> target = animator;
        host::Tween::To(
            GetWorld(), [target, layer] { return target->GetLayerWeight(layer); },
            [target, layer](float weight) { target->SetLayerWeight(layer, weight); }, weights[layer], kLayerFade)
            .SetLink(animator);
    }
}

void CharacterAnimation::ChangeToBaseLayer() { ChangeLayers(1, 0, 0, 0); }

// Layers 1 and 2 both go to full weight, so the four weights need not add up to 1.
void CharacterAnimation::ChangeToBattleLayer() { ChangeLayers(0, 1, 1, 0); }

void CharacterAnimation::ChangeToCutSceneLayer() { ChangeLayers(0, 0, 0, 1); }

void CharacterAnimation::SetAnimation(std::string_view parameter, Animation value) {
    _animator->SetInteger(parameter, static_cast<int>(value));
}

// The wait only times the caller. The parameter is not reset afterwards, so the pose holds until
// another value is written.
host::Routine CharacterAnimation::Move(Animation value, float seconds) {
    SetAnimation("animation", value);
    co_await host::WaitForSeconds(seconds);
}

void CharacterAnimation::RunCutS() { SetAnimation("animation", Animation::Run); }

host::Routine CharacterAnimation::JumpUpIE(float delay) { return Move(Animation::JumpUp, delay); }

void CharacterAnimation::Floating() { SetAnimation("animation", Animation::Floating); }

// The 0.25 s here, like the fixed times of the hand moves below, is how long an awaiting caller is
// held; it does not change the speed of the clip.
host::Routine CharacterAnimation::JumpDownIE() { return Move(Animation::JumpDown, 0.25f); }

void CharacterAnimation::Slide() { SetAnimation("animation", Animation::Slide); }

host::Routine CharacterAnimation::Slash(float delay) { return Move(Animation::Slash, delay); }

void CharacterAnimation::Rolling() {
    SetAnimation("animation", Animation::Rolling);
    SetAnimation("downBody", Animation::Rolling);
    // An "animation" value set during the roll gives way to Run when this call arrives: a Throw
    // started 0.5 s in would last 0.7 s.
    Invoke("NormalizeAnimation", 1.2f);
}

void CharacterAnimation::IdleCutS() { SetAnimation("animation", Animation::Idle); }

void CharacterAnimation::Throw() { SetAnimation("animation", Animation::Throw); }

host::Routine CharacterAnimation::HandJump() { return Move(Animation::HandJump, 0.35f); }

host::Routine CharacterAnimation::HandIdle() { return Move(Animation::HandIdle, 0.6f); }

host::Routine CharacterAnimation::HandDrop() { return Move(Animation::HandDrop, 0.4f); }

host::Routine CharacterAnimation::TakeSword(float delay) { return Move(Animation::TakeSword, delay); }

void CharacterAnimation::Win() { SetAnimation("animation", Animation::Win); }

// Touches the upper body only, so whatever "animation" and "downBody" hold carries on underneath.
void CharacterAnimation::RollingShoot() {
    SetAnimation("upperBody", Animation::Rolling);
    Invoke("NormalizeAnimationUp", 0.1f);
}

void CharacterAnimation::NormalizeAnimation() { SetAnimation("animation", Animation::Run); }

void CharacterAnimation::NormalizeAnimationUp() { SetAnimation("upperBody", Animation::Run); }

// Rolling schedules no call to this, so whoever starts a roll has to see that the lower body is
// released.
void CharacterAnimation::NormalizeAnimationDown() { SetAnimation("downBody", Animation::Run); }

}  // namespace game
