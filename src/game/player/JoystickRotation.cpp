/*
 * Writes the player's rotation each frame from one of two sources: the locked target if there is
 * one, otherwise the stick. Both paths leave the direction they used in _direction. Disable stops
 * the per-frame turning but keeps the target, so Enable resumes with the same lock.
 */
#include "game/player/JoystickRotation.h"

#include <sstream>

#include "game/core/Log.h"
#include "host/core/Transform.h"
#include "host/math/Quaternion.h"
#include "host/ui/Joystick.h"

namespace game {

RW_REGISTER_COMPONENT(JoystickRotation);

namespace {

constexpr float kDeadZone = 0.1f;
constexpr float kTurnBlend = 0.1f;

}  // namespace

void JoystickRotation::Describe(host::TypeBuilder& t) {
    t.Field("_joystick", &JoystickRotation::_joystick, "The on-screen stick the character turns with.");
    t.Field("_rotateSpeed", &JoystickRotation::_rotateSpeed, 0.1f, "Stored turn speed (the turn blends by 0.1).");
    t.Operation("Disable", &JoystickRotation::Disable);
    t.Operation("Enable", &JoystickRotation::Enable);
}

void JoystickRotation::Update() {
    if (!_canRotate) return;
    // A destroyed target reads as none, so the joystick takes over when it dies.
    if (const host::GameObject* target = _target.Get()) {
        FaceTarget(*target);
        return;
    }
    const host::Joystick* joystick = _joystick.Get();
    // Inside the dead zone the last rotation and _direction stay as they are, so LookRotation is
    // not given a zero stick direction.
    if (!joystick || joystick->Direction().Magnitude() <= kDeadZone) return;
    _direction = {joystick->Horizontal(), 0, joystick->Vertical()};
    host::Transform& self = GetTransform();
    self.SetRotation(host::Quaternion::Lerp(self.Rotation(), host::Quaternion::LookRotation(_direction), kTurnBlend));
}

void JoystickRotation::FaceTarget(const host::GameObject& target) {
    host::Transform& self = GetTransform();
    host::Vector3 toTarget = (target.GetTransform().Position() - self.Position()).Normalized();
    // Dropping the height keeps the character upright. It happens after normalising, so an offset
    // of (3, 4, 0) leaves (0.6, 0, 0) and _direction can be shorter than 1.
    toTarget.y = 0;
    _direction = toTarget;
    self.SetRotation(host::Quaternion::LookRotation(_direction));
}

void JoystickRotation::LookAtTarget(host::GameObject* target) {
    _target = target;
    // This first turn does not look at _canRotate, so it happens even while turning is disabled.
    if (target) FaceTarget(*target);
}

void JoystickRotation::Disable() { _canRotate = false; }

void JoystickRotation::Enable() { _canRotate = true; }

void JoystickRotation::ChangeSpeed(float value) {
    std::ostringstream line;
    line << "SPEED ROTATE CHANGED " << value;
    Log::_(line.str(), Log::kCyan);
    _rotateSpeed = value;
}

}  // namespace game
