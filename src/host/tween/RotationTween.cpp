/*
 * Rotates a transform in one of two ways, chosen by Shortest(): a slerp between two quaternions,
 * or angles scaled by progress. Startup captures the start and works out the end, and Apply writes
 * through Write, so world and local rotation share the same path.
 */
#include "host/tween/RotationTween.h"

#include <cmath>

#include "host/core/Transform.h"
#include "host/math/Mathf.h"

namespace host::detail {

RotationTween::RotationTween(Transform& target, bool local, Goal goal, RotateMode mode, Vector3 euler,
                             Quaternion rotation, Vector3 up, double length)
    : _transform(&target), _local(local), _goal(goal), _mode(mode), _value(euler), _up(up), _end(rotation) {
    duration = length;
    SetTarget(&target);
    const bool x = euler.x != 0, y = euler.y != 0, z = euler.z != 0;
    // With no turning axis, or several, _singleAxis stays -1 and Turn takes the general Euler
    // route.
    if (x + y + z == 1) _singleAxis = x ? 0 : (y ? 1 : 2);
}

Quaternion RotationTween::Turn(float amount) const {
    const Vector3 angles = _value * amount;
    if (_singleAxis < 0) return Quaternion::Euler(angles);
    const float degrees = _singleAxis == 0 ? angles.x : (_singleAxis == 1 ? angles.y : angles.z);
    const float half = degrees * (Mathf::Deg2Rad * 0.5f);
    const float s = std::sin(half);
    // A unit quaternion holds the half angle: 90 degrees about y gives y and w of about 0.707.
    return {_singleAxis == 0 ? s : 0, _singleAxis == 1 ? s : 0, _singleAxis == 2 ? s : 0, std::cos(half)};
}

Quaternion RotationTween::Read() const { return _local ? _transform->LocalRotation() : _transform->Rotation(); }

void RotationTween::Write(const Quaternion& rotation) const {
    if (_local) {
        _transform->SetLocalRotation(rotation);
    } else {
        _transform->SetRotation(rotation);
    }
}

void RotationTween::Startup() {
    // MakeFrom has already set both ends, and reading again would take the start rotation for the
    // current one.
    if (_reversed) return;
    _start = Read();
    _startEuler = _local ? _transform->LocalEulerAngles() : _transform->EulerAngles();
    switch (_goal) {
        case Goal::Rotation:
            break;
        case Goal::Euler:
            _end = Quaternion::Euler(_value);
            break;
        case Goal::LookAt: {
            const Vector3 direction = _value - _transform->Position();
            // A point at the transform's own position gives no direction, so the rotation stays as
            // it is.
            if (direction.SqrMagnitude() <= 0) {
                _end = _start;
                break;
            }
            const Quaternion world = Quaternion::LookRotation(direction, _up);
            const Transform* parent = _transform->Parent();
            _end = _local && parent ? Quaternion::Inverse(parent->Rotation()) * world : world;
            break;
        }
    }
}

void RotationTween::Apply(float eased, int loop) {
    // Incremental loops carry on from the last one: 90 added degrees at loop 2, eased 0.5, make
    // 225.
    const float k = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    if (Shortest()) {
        // Unclamped, because back curves give progress outside 0 to 1.
        Write(Quaternion::SlerpUnclamped(_start, _end, eased));
        return;
    }
    switch (_mode) {
        case RotateMode::FastBeyond360:
            Write(Quaternion::Euler(_startEuler + (_value - _startEuler) * (eased + k)));
            break;
        case RotateMode::WorldAxisAdd:
            // The side of the product picks the axes: on the left the turn is about the outer
            // axes, on the right about the object's own.
            Write(Turn(eased + k) * _start);
            break;
        case RotateMode::LocalAxisAdd:
            Write(_start * Turn(eased + k));
            break;
        case RotateMode::Fast:
            break;
    }
}

void RotationTween::MakeFrom() {
    if (!Shortest() || _goal == Goal::LookAt) return;
    _start = _goal == Goal::Euler ? Quaternion::Euler(_value) : _end;
    _end = Read();
    _reversed = true;
    Write(_start);
}

}  // namespace host::detail
