#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/math/Vector3.h"

namespace host {
class Joystick;
}  // namespace host

namespace game {

/// Turns the player: toward the joystick direction, closing a tenth of the remaining turn each
/// frame, or straight at a locked target while there is one.
class JoystickRotation : public host::Component {
    RW_COMPONENT(JoystickRotation)
public:
    static void Describe(host::TypeBuilder& t);

    /// Locks the facing on `target` and turns to it at once; none hands the facing back to the
    /// joystick.
    void LookAtTarget(host::GameObject* target);
    void Disable();
    void Enable();
    /// Stored only: the turn always closes a tenth per frame.
    void ChangeSpeed(float value);

    bool CanRotate() const { return _canRotate; }
    host::GameObject* Target() const { return _target.Get(); }
    host::Vector3 Direction() const { return _direction; }
    float RotateSpeed() const { return _rotateSpeed; }

protected:
    void Update() override;

private:
    void FaceTarget(const host::GameObject& target);

    host::Ref<host::Joystick> _joystick;
    host::Vector3 _direction;
    host::Ref<host::GameObject> _target;
    bool _canRotate = true;
    float _rotateSpeed = 0.1f;
};

}  // namespace game
