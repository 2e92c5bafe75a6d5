/*
 * Moves the car by a speed that Update raises towards the cruising speed after Launch, or lowers
 * to zero after SlowDown. Break halts the movement altogether, and SetSpeed freezes the speed at a
 * given value. Nothing resets these flags, so each of the calls is final.
 */
#include "game/rides/CarRiding.h"

#include <algorithm>

#include "game/core/Log.h"
#include "host/core/World.h"
#include "host/path/Path.h"

namespace game {

RW_REGISTER_COMPONENT(CarRiding);

void CarRiding::Describe(host::TypeBuilder& t) {
    t.Field("_pathSource", &CarRiding::_pathSource, "Path the car is placed on before the ride; optional.");
    t.Field("_speed", &CarRiding::_speed, "Cruising speed, units per second.", {0, 1e6});
    t.Field("_acceleration", &CarRiding::_acceleration, "Speed change per second, up and down.", {0, 1e6});
    t.Field("_reversed", &CarRiding::_reversed, "Start at the end of the path.");
    t.Field("_time", &CarRiding::_time, "Path time of the start position.", {0, 1});
}

void CarRiding::Start() {
    const host::Path* path = _pathSource.Get();
    if (!path) return;
    // A reversed car ignores the authored _time and starts just short of the path's end.
    if (_reversed) _time = _finalTime;
    GetTransform().SetPosition(path->GetPointAtTime(_time));
    GetTransform().SetRotation(path->GetRotationAtTime(_time));
}

void CarRiding::Update() {
    if (!_canMove || _breaking) return;
    host::Transform& self = GetTransform();
    const float dt = GetWorld().GetTime().DeltaTime();
    self.SetPosition(self.Position() + host::Vector3::Forward() * (_currentSpeed * dt));
    if (_changed) return;
    // Without the _slowing test, a braking car would speed up again as soon as it fell below its
    // cruising speed.
    if (_currentSpeed < _speed && !_slowing) {
        _currentSpeed += _acceleration * dt;
    } else if (_slowing && _currentSpeed > 0) {
        // Come to rest rather than creep backwards.
        _currentSpeed = std::max(0.0f, _currentSpeed - _acceleration * dt);
    }
}

void CarRiding::Launch() {
    Log::Event();
    _canMove = true;
}

// Update returns before its speed changes once _changed is set, so a later SlowDown has no effect
// and only Break stops the car.
void CarRiding::SetSpeed(float speed) {
    _currentSpeed = speed;
    _changed = true;
}

}  // namespace game
