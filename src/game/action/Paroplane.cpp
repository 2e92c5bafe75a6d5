/*
 * Compares the position with that of the previous frame and turns the object towards the
 * difference, whatever moves it.
 */
#include "game/action/Paroplane.h"

#include "game/core/ExtensionMethods.h"
#include "host/core/World.h"

namespace game {

RW_REGISTER_COMPONENT(Paroplane);

void Paroplane::Describe(host::TypeBuilder& t) {
    t.Field("_rotateSpeed", &Paroplane::_rotateSpeed, "How fast the plane turns into its travel, per second.");
}

void Paroplane::Start() { _lastPosition = GetTransform().Position(); }

void Paroplane::Update() {
    _currentPosition = GetTransform().Position();
    const host::Vector3 moved = _currentPosition - _lastPosition;
    // At 0.001 units a frame or less the facing is kept, since so short a step gives no reliable
    // direction.
    if (moved.Magnitude() > 0.001f) {
        ExtensionMethods::SmoothRotation(GetTransform(), moved.Normalized(),
                                         GetWorld().GetTime().DeltaTime() * _rotateSpeed);
    }
    _lastPosition = _currentPosition;
}

}  // namespace game
