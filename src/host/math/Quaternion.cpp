/*
 * Builds, combines, interpolates and applies rotations held as unit quaternions. Angles, axes and
 * directions are turned into quaternions first, and the clamped interpolators and RotateTowards
 * then go through the unclamped ones, which choose the shorter arc and restore unit length. A
 * quaternion and its negative are the same rotation, so equality and Angle look at the absolute
 * dot product. EulerAngles reverses Euler and depends on the same y, x, z product order.
 */
#include "host/math/Quaternion.h"

#include "host/math/Mathf.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace host {

namespace {

/// Wraps degrees into [0, 360), also when rounding to float lands exactly on 360.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 here and is lifted to 270. A tiny
    // negative such as -1e-6 ends just under 360 and rounds up to 360 as a float, which the last
    // line turns into 0.
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

/// Rotation with the given orthonormal basis as the images of +x, +y and +z.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // The basis vectors are the columns of the matrix, so m10 is the y part of right.
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    // For a unit quaternion the trace is 4w² - 1, so s in the first branch is 4w; the other
    // branches make s 4x, 4y or 4z. The identity has trace 3, giving s = 4 and w = 1.
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidates to keep precision.
    if (trace > 0.0f) {
        float s = 2.0f * std::sqrt(trace + 1.0f);
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about x has diagonal 1, -1, -1 and w = 0, so nothing can be divided by w.
        // Here s is 2 * sqrt(4) = 4 and x becomes 1.
        float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // PI / 360 converts to radians and halves in one step, as a quaternion stores the half angle.
    // Euler(0, 90, 0) gives y and w of about 0.7071.
    double hx = x * (Mathf::PI / 360.0), hy = y * (Mathf::PI / 360.0), hz = z * (Mathf::PI / 360.0);
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // Expanded product qy * qx * qz.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 Quaternion::EulerAngles() const {
    // The matrix formulas below hold only for unit length.
    Quaternion u = Normalized();
    double qx = u.x, qy = u.y, qz = u.z, qw = u.w;
    // Elements of the rotation matrix Ry * Rx * Rz that isolate each angle.
    double sinX = 2.0 * (qw * qx - qy * qz);
    double angleX, angleY, angleZ;
    // Past this limit x is within about 0.08 degrees of ±90, and both atan2 calls would get
    // arguments scaled by a cosine near zero. The test also keeps asin inside its domain when
    // rounding pushes sinX beyond 1.
    if (std::fabs(sinX) < 0.999999) {
        angleX = std::asin(sinX);
        angleY = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        angleZ = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Gimbal lock: y and z turn about the same axis, so y takes all of it.
        angleX = std::copysign(Mathf::PI / 2.0, sinX);
        angleY = std::atan2(2.0 * (qw * qy - qx * qz), 1.0 - 2.0 * (qy * qy + qz * qz));
        angleZ = 0.0;
    }
    double toDegrees = 180.0 / Mathf::PI;
    return {WrapDegrees(angleX * toDegrees), WrapDegrees(angleY * toDegrees), WrapDegrees(angleZ * toDegrees)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) {
        return Identity();
    }
    double half = degrees * (Mathf::PI / 360.0);
    float s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    // The order matters: y cross z is +x, and swapping the operands would mirror right.
    Vector3 right = Vector3::Cross(up.Normalized(), f);
    // This squared length is the squared sine of the angle between up and f, so near zero they are
    // parallel and define no right.
    if (right.SqrMagnitude() < 1e-10f) {
        return FromToRotation(Vector3::Forward(), f);
    }
    right.Normalize();
    // The up passed in may lean toward f, so a new one is made perpendicular to both f and right.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    float d = Vector3::Dot(a, b);
    // Close to -1 both the cross product and 1 + d vanish, leaving the half-way formula below
    // nothing to normalise.
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: any half turn works; prefer one about the vertical so up stays up.
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::Up(), a);
        // When a is itself vertical its plane holds no part of up, so forward supplies the axis
        // instead.
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::ProjectOnPlane(Vector3::Forward(), a);
        }
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way trick: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
    Vector3 c = Vector3::Cross(a, b);
    // For perpendicular directions d is 0 and c has length 1, so w normalises to 0.7071, the
    // cosine of half of 90 degrees.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // A negative dot means the stored signs lead the long way round; negating b keeps its rotation
    // and shortens the path.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(angle) is too small to divide by.
        return LerpUnclamped(a, b, t);
    }
    // With d at most 0.9995 the angle is at least about 0.0316 radians, so s is large enough to
    // divide by.
    float angle = std::acos(d);
    float s = std::sin(angle);
    // The weights are 1 and 0 at t = 0 and swap at t = 1. For an angle of 90 degrees, t = 0.5
    // gives 0.7071 for both.
    float wa = std::sin((1.0f - t) * angle) / s;
    float wb = std::sin(t * angle) / s;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // The straight line between two unit quaternions runs inside the unit sphere, hence the
    // normalisation. The turn is therefore not even in t, unlike in SlerpUnclamped.
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Besides ending exactly on to, this avoids a division by zero below.
    if (angle == 0.0f) {
        return to;
    }
    // Rotations 90 degrees apart with a step of 30 use t = 1/3. Only the upper end is limited, so
    // a negative step turns away from to.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float sqrNorm = Dot(q, q);
    if (sqrNorm == 0.0f) {
        return Identity();
    }
    // The conjugate over the squared norm is the inverse for any nonzero length, not just for unit
    // quaternions.
    return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // The threshold matches operator==, so RotateTowards sees exactly 0 for equal rotations. The
    // dot is the cosine of half the turn, hence the factor 2: 0.7071 gives 90 degrees.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
    float norm = std::sqrt(Dot(*this, *this));
    if (norm < 1e-12f) {
        return Identity();
    }
    return {x / norm, y / norm, z / norm, w / norm};
}

void Quaternion::Normalize() { *this = Normalized(); }

// The product is not normalised, so long chains of products slowly drift from unit length.
Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Expects a unit q, as nothing divides by its norm. For 90 degrees about y and v = (0, 0, 1), t is
// (1.414, 0, 0) and the sum is (1, 0, 1) + (0, 0, -1) = (1, 0, 0).
Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v) with u the vector part, without building a matrix.
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

bool operator==(Quaternion a, Quaternion b) { return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f; }

bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Quaternion q) {
    char text[128];
    std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
    return os << text;
}

} // namespace host
