/*
 * Moves a transform in a straight line and lifts y by a row of equal parabolas. Startup fixes both
 * ends, which Apply then needs.
 */
#include "host/tween/JumpTween.h"

#include <cmath>

#include "host/core/Transform.h"

namespace host::detail {

JumpTween::JumpTween(Transform& target, bool local, Vector3 end, float power, int jumps, double length)
    : _transform(&target), _local(local), _end(end), _power(power), _jumps(jumps < 1 ? 1 : jumps) {
    duration = length;
    SetTarget(&target);
}

void JumpTween::Startup() {
    _start = _local ? _transform->LocalPosition() : _transform->Position();
    if (relative) _end = _start + _end;
}

void JumpTween::Apply(float eased, int /*loop*/) {
    Vector3 p = _start + (_end - _start) * eased;
    const float hops = eased * static_cast<float>(_jumps);
    const float f = hops - std::floor(hops);
    // The parabola peaks at f = 0.5: with two jumps, eased 0.25 gives full power. At eased 1, f is
    // 0, so it lands on the end.
    p.y += _power * 4 * f * (1 - f);
    if (_local) {
        _transform->SetLocalPosition(p);
    } else {
        _transform->SetPosition(p);
    }
}

}  // namespace host::detail
