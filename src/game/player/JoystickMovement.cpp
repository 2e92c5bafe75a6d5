/*
 * Moves the character controller each frame by the stick's deflection times _currentSpeed and the
 * frame time. Two speeds are kept: _speed is the base, and _currentSpeed is the one Update uses,
 * which SlowDown lowers or raises for a while and NormalizeSpeed sets back to the base. Disable
 * and Enable gate the steering through _canMove and pass the change on to the character's
 * animation.
 */
#include "game/player/JoystickMovement.h"

#include <sstream>

#include "game/core/Log.h"
#include "game/player/CharacterAnimation.h"
#include "host/core/World.h"
#include "host/physics/CharacterController.h"
#include "host/ui/Joystick.h"

namespace game {

RW_REGISTER_COMPONENT(JoystickMovement);

namespace {

// Deflections not longer than this leave the character standing.
constexpr float kDeadZone = 0.1f;

}  // namespace

void JoystickMovement::Describe(host::TypeBuilder& t) {
    t.Field("_joystick", &JoystickMovement::_joystick, "The on-screen stick; without it the player cannot steer.");
    t.Field("_characterController", &JoystickMovement::_characterController, "The player's capsule mover.");
    t.Field("_speed", &JoystickMovement::_speed, 5.0f, "Walking speed in units per second (the speed upgrade sets it).",
            {0, 1000});
    t.Field("_effects", &JoystickMovement::_effects, "Shown during a slow-down, picked by the slow-down's index.");
    t.Operation("NormalizeSpeed", &JoystickMovement::NormalizeSpeed);
    t.Operation("Disable", &JoystickMovement::Disable);
    t.Operation("Enable", &JoystickMovement::Enable);
}

// _currentSpeed is 0 until this copy, so the base speed set on the component takes effect here.
void JoystickMovement::Start() { _currentSpeed = _speed; }

void JoystickMovement::Update() {
    const host::Joystick* joystick = _joystick.Get();
    if (!joystick || !_canMove || !joystick->GetGameObject().ActiveInHierarchy()) return;
    if (joystick->Direction().Magnitude() <= kDeadZone) return;
    const float h = joystick->Horizontal();
    const float v = joystick->Vertical();
    _direction = {h, 0, v};
    // No gravity here: the capsule stays at the height it was placed.
    const float step = _currentSpeed * GetWorld().GetTime().DeltaTime();
    // The raw deflection scales the step, so a light push walks slowly: h = 0.5 at speed 5 over
    // 0.02 s moves 0.05 units.
    _characterController->Move({h * step, 0, v * step});
}

void JoystickMovement::SetSpeed(float value) {
    std::ostringstream line;
    line << "SPEED CHANGED " << value;
    Log::_(line.str(), Log::kCyan);
    _speed = value;
    _currentSpeed = value;
}

void JoystickMovement::SlowDown(float value, float duration, int effectIndex) {
    // An index outside the list shows no effect and leaves _currentEffectIndex alone, but the
    // speed still changes below.
    if (effectIndex >= 0 && effectIndex < static_cast<int>(_effects.size())) {
        _currentEffectIndex = effectIndex;
        _effects[static_cast<std::size_t>(effectIndex)]->SetActive(true);
    }
    _currentSpeed = value;
    Invoke("NormalizeSpeed", duration);
}

void JoystickMovement::NormalizeSpeed() {
    _currentSpeed = _speed;
    // The slowing prop always has an effect to hide; `at` makes a missing one a logged fault.
    _effects.at(static_cast<std::size_t>(_currentEffectIndex))->SetActive(false);
}

void JoystickMovement::Disable() {
    _canMove = false;
    // The animation may sit on a child object; if there is none, only the steering stops.
    if (CharacterAnimation* animation = GetGameObject().GetComponentInChildren<CharacterAnimation>()) {
        StartRoutine(animation->DisableMoveAnimation());
    }
}

void JoystickMovement::Enable() {
    _canMove = true;
    if (CharacterAnimation* animation = GetGameObject().GetComponentInChildren<CharacterAnimation>()) {
        animation->EnableMoveAnimation();
    }
}

}  // namespace game
