#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace host {
class Path;
}

namespace game {

/// The ride's car. Before the ride it stands where its path puts it; once launched it drives
/// along world +z (whatever way it faces), speeding up to its cruising speed, and later slows to
/// rest or stops dead. A speed change made in one frame moves the car from the next frame on.
class CarRiding : public host::Component {
    RW_COMPONENT(CarRiding)
public:
    static void Describe(host::TypeBuilder& t);

    /// Starts driving.
    void Launch();
    /// Fixes the speed at `speed`: no speeding up or slowing down from now on.
    void SetSpeed(float speed);
    /// Decelerates to rest, at the authored acceleration.
    void SlowDown() { _slowing = true; }
    /// Stops at once and for good.
    void Break() { _breaking = true; }

    bool CanMove() const { return _canMove; }
    bool Breaking() const { return _breaking; }
    bool Slowing() const { return _slowing; }
    float CurrentSpeed() const { return _currentSpeed; }
    float Time() const { return _time; }

protected:
    /// Places the car on its path.
    void Start() override;
    void Update() override;

private:
    host::Ref<host::Path> _pathSource;
    float _speed = 0;
    float _acceleration = 0;
    bool _reversed = false;
    float _time = 0;

    bool _canMove = false;
    bool _breaking = false;
    float _currentSpeed = 0;
    float _finalTime = 0.99999f;
    bool _changed = false;
    bool _slowing = false;
};

}  // namespace game
