#pragma once

#include "host/math/Vector3.h"

#include <iosfwd>

namespace host {

/// A rotation as a unit quaternion. Products compose right to left: (a * b) * v == a * (b * v).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    /// Rotation by Euler angles in degrees: z first, then x, then y (Ry * Rx * Rz). Positive angles
    /// turn clockwise seen from the positive end of the axis: Euler(0, 90, 0) turns forward to right,
    /// Euler(90, 0, 0) turns forward to down, Euler(0, 0, 90) turns right to up.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees);
    /// The Euler angles that Euler() turns back into this rotation, each in [0, 360). x comes from
    /// [-90, 90]; at x = +-90 (gimbal lock) z is 0 and y carries the whole turn about the vertical.
    Vector3 EulerAngles() const;

    /// Rotation of degrees about axis (which need not be unit); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Rotation whose forward (+z) is along forward and whose up is as close to up as possible.
    /// Identity for a zero forward; when forward is parallel to up, the shortest turn from +z.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// Shortest rotation that turns the direction from onto to; for opposite directions a half turn
    /// about the vertical where there is one. Identity when either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Turns from toward to by at most maxDegreesDelta without overshooting.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees of the turn between two rotations, [0, 180]; 0 for rotations that compare equal.
    static float Angle(Quaternion a, Quaternion b);

    /// Unit-length copy; identity when the quaternion is (near) zero.
    Quaternion Normalized() const;
    void Normalize();
};

/// The rotation b followed by a.
Quaternion operator*(Quaternion a, Quaternion b);
Vector3 operator*(Quaternion q, Vector3 v);
/// Approximate: equal when |dot| > 1 - 1e-6, so q and -q (the same rotation) compare equal.
bool operator==(Quaternion a, Quaternion b);
bool operator!=(Quaternion a, Quaternion b);

std::ostream& operator<<(std::ostream& os, Quaternion q);

} // namespace host
