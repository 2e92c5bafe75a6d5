#pragma once

#include "host/core/Component.h"
#include "host/math/Vector2.h"

namespace host {

/// The on-screen stick. Input (a person's drag, a script, the autopilot) sets its deflection; the
/// game reads the direction and the two axes, each in [-1, 1]. A hidden stick (its object
/// inactive or the component off) reads as released, and hiding it lets go: nobody can hold a
/// stick that is not on screen.
class Joystick : public Component {
    RW_COMPONENT(Joystick)
public:
    /// Which axes the stick moves along.
    enum class Axes { Both, Horizontal, Vertical };
    RW_MEMBER_ENUM(Axes, "Joystick.Axes", {"Both", Axes::Both}, {"Horizontal", Axes::Horizontal},
                   {"Vertical", Axes::Vertical})

    /// Deflects the stick: the vector is cut to length 1, the blocked axis (if any) is zeroed, and
    /// a deflection not longer than the dead zone reads as none.
    void SetInput(Vector2 deflection);
    /// Lets go: back to the centre.
    void Release() { _input = Vector2::Zero(); }
    /// The deflection as set, before snapping.
    Vector2 RawInput() const { return _input; }

    /// (Horizontal(), Vertical()): the deflection with snapping applied.
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    float Horizontal() const;
    float Vertical() const;

    /// With snapping an axis reads -1, 0 or 1: 0 while the stick points within 22.5 degrees of
    /// the other axis, else the sign of its own deflection (eight-way steering with both on).
    bool SnapX() const { return _snapX; }
    void SetSnapX(bool snap) { _snapX = snap; }
    bool SnapY() const { return _snapY; }
    void SetSnapY(bool snap) { _snapY = snap; }
    Axes AxisOptions() const { return _axes; }
    void SetAxisOptions(Axes axes) { _axes = axes; }
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float deadZone) { _deadZone = deadZone < 0 ? 0 : deadZone; }
    /// How far the knob travels from the centre, as a fraction of the base's radius: a drag that
    /// far out (or farther) is a full deflection.
    float HandleRange() const { return _handleRange; }
    void SetHandleRange(float range) { _handleRange = range < 0 ? 0 : range; }

    static void Describe(TypeBuilder& t);

protected:
    void OnDisable() override { Release(); }

private:
    float Snap(float value, bool horizontal) const;

    Vector2 _input;
    bool _snapX = false;
    bool _snapY = false;
    Axes _axes = Axes::Both;
    float _deadZone = 0;
    float _handleRange = 1;
};

}  // namespace host
