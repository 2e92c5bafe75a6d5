#pragma once

#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"
#include "host/tween/Tween.h"
#include "host/tween/TweenCore.h"

namespace host {
class Transform;
}

namespace host::detail {

/// Turns a transform (its world or local rotation) to a rotation, through Euler angles, by added
/// angles, or until it looks at a point.
class RotationTween final : public TweenCore {
public:
    enum class Goal { Rotation, Euler, LookAt };

    /// `euler` holds the angles (Euler goal) or the point to look at (LookAt goal).
    RotationTween(Transform& target, bool local, Goal goal, RotateMode mode, Vector3 euler, Quaternion rotation,
                  Vector3 up, double length);

    void Startup() override;
    void Apply(float eased, int loop) override;
    void MakeFrom() override;

private:
    Quaternion Read() const;
    void Write(const Quaternion& rotation) const;
    bool Shortest() const { return _goal != Goal::Euler || _mode == RotateMode::Fast; }
    /// Euler(_value * amount), by one sine and cosine when only one axis turns.
    Quaternion Turn(float amount) const;

    Transform* _transform;
    bool _local;
    Goal _goal;
    RotateMode _mode;
    Vector3 _value;
    Vector3 _up;
    Quaternion _start;
    Quaternion _end;
    Vector3 _startEuler;
    int _singleAxis = -1;  // 0, 1 or 2 when only that component of _value is non-zero
    bool _reversed = false;
};

}  // namespace host::detail
