#include "host/ui/Joystick.h"

#include <cmath>

#include "host/math/Mathf.h"

namespace host {

RW_REGISTER_COMPONENT(Joystick);

void Joystick::Describe(TypeBuilder& t) {
    t.Field("_axes", &Joystick::_axes, "axes the stick moves along")
        .Field("_snapX", &Joystick::_snapX, "horizontal axis reads -1, 0 or 1")
        .Field("_snapY", &Joystick::_snapY, "vertical axis reads -1, 0 or 1")
        .Field("_deadZone", &Joystick::_deadZone, "deflections not longer than this read as none", FieldRange{0, 1})
        .Field("_handleRange", &Joystick::_handleRange, "knob travel for a full deflection, in base radii", FieldRange{0, 10});
}

namespace {

// Half of a 45-degree sector: the band around an axis in which the other axis snaps to 0.
constexpr float kSnapBand = 22.5f;

}  // namespace

void Joystick::SetInput(Vector2 deflection) {
    if (_axes == Axes::Horizontal) deflection.y = 0;
    if (_axes == Axes::Vertical) deflection.x = 0;
    deflection = Vector2::ClampMagnitude(deflection, 1);
    _input = deflection.Magnitude() > _deadZone ? deflection : Vector2::Zero();
}

float Joystick::Snap(float value, bool horizontal) const {
    if (value == 0) return 0;
    if (_axes != Axes::Both) return Mathf::Sign(value);
    // Angle of the stick from the vertical (for x) or from the horizontal (for y), in [0, 90].
    const float fromVertical = std::atan2(std::fabs(_input.x), std::fabs(_input.y)) * Mathf::Rad2Deg;
    const float fromOther = horizontal ? fromVertical : 90 - fromVertical;
    return fromOther < kSnapBand ? 0.0f : Mathf::Sign(value);
}

float Joystick::Horizontal() const {
    if (!IsActiveAndEnabled()) return 0;
    return _snapX ? Snap(_input.x, true) : _input.x;
}

float Joystick::Vertical() const {
    if (!IsActiveAndEnabled()) return 0;
    return _snapY ? Snap(_input.y, false) : _input.y;
}

}  // namespace host
