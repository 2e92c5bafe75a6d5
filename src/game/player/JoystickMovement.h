#pragma once

#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/math/Vector3.h"

namespace host {
class CharacterController;
class Joystick;
}  // namespace host

namespace game {

/// Walks the player's capsule over the ground with the on-screen joystick: the stick's x goes
/// to world x and its y to world z at the current speed, whatever the camera does.
class JoystickMovement : public host::Component {
    RW_COMPONENT(JoystickMovement)
public:
    static void Describe(host::TypeBuilder& t);

    /// The new base speed, in use at once (also during a slow-down).
    void SetSpeed(float value);
    /// Slows the walk to `value` for `duration` seconds and shows effect `effectIndex` (if there
    /// is one). Restores are not cancelled: the first one due ends every slow-down under way.
    void SlowDown(float value, float duration, int effectIndex);
    /// Back to the base speed; hides the effect the last slow-down showed.
    void NormalizeSpeed();
    /// Stops steering and freezes the character's walk blend.
    void Disable();
    void Enable();

    float Speed() const { return _speed; }
    float CurrentSpeed() const { return _currentSpeed; }
    bool CanMove() const { return _canMove; }
    host::Vector3 Direction() const { return _direction; }

protected:
    void Start() override;
    void Update() override;

private:
    host::Ref<host::Joystick> _joystick;
    host::Ref<host::CharacterController> _characterController;
    float _speed = 5;
    std::vector<host::Ref<host::GameObject>> _effects;
    float _currentSpeed = 0;
    host::Vector3 _direction;
    bool _canMove = true;
    int _currentEffectIndex = 0;
};

}  // namespace game
