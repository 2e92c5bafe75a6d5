/*
 * Carries out the Vector3 operations that are not inline: interpolation, bounded steps,
 * projection, angles, damping and text output. Slerp and RotateTowards split a vector into length
 * and unit direction, measure the angle in radians with UnitAngle and rebuild the direction with
 * TurnToward, while Angle and SignedAngle answer in degrees. Vectors too short to have a direction
 * take a fallback instead of a division. The only state carried between calls is SmoothDamp's
 * velocity, which the caller keeps.
 */
#include "host/math/Vector3.h"

#include "host/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>

namespace host {

namespace {

/// Some unit vector at right angles to the unit vector v, preferring one in the horizontal plane.
Vector3 AnyPerpendicular(Vector3 v) {
    // The squared length is the squared sine of the angle between v and the vertical. Below 1e-6
    // (within about 0.001 radians) it is too short to normalise well, so Right takes over: v = Up
    // then gives Forward.
    Vector3 perpendicular = Vector3::Cross(Vector3::Up(), v);
    if (perpendicular.SqrMagnitude() < 1e-6f) {
        perpendicular = Vector3::Cross(Vector3::Right(), v);
    }
    return perpendicular.Normalized();
}

/// Turns the unit vector from by angle radians within the plane it shares with the unit vector to;
/// the angle between them is passed in as it is already known.
Vector3 TurnToward(Vector3 from, Vector3 to, float angleBetween, float angle) {
    // Taking away the part of to that lies along from leaves a vector of length sin(angleBetween)
    // at right angles to from. For equal or opposite directions it vanishes and fixes no plane,
    // hence the arbitrary perpendicular.
    Vector3 perpendicular = to - from * std::cos(angleBetween);
    perpendicular = perpendicular.SqrMagnitude() < 1e-12f ? AnyPerpendicular(from) : perpendicular.Normalized();
    return from * std::cos(angle) + perpendicular * std::sin(angle);
}

// Rounding can push the dot product of two unit vectors just past 1, where acos would return NaN.
float UnitAngle(Vector3 a, Vector3 b) { return std::acos(Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f)); }

} // namespace

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
    float magnitude = Magnitude();
    return magnitude > 1e-5f ? *this / magnitude : Zero();
}

void Vector3::Normalize() { *this = Normalized(); }

float& Vector3::operator[](int i) {
    switch (i) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw std::out_of_range("Vector3 index " + std::to_string(i));
    }
}

float Vector3::operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float lengthA = a.Magnitude();
    float lengthB = b.Magnitude();
    if (lengthA < 1e-5f || lengthB < 1e-5f) {
        return LerpUnclamped(a, b, t);
    }
    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    float angle = UnitAngle(dirA, dirB);
    float length = lengthA + (lengthB - lengthA) * t;
    // With a = (2, 0, 0), b = (0, 4, 0) and t = 0.5 the turn is 45 of 90 degrees and the length 3,
    // giving about (2.12, 2.12, 0).
    return TurnToward(dirA, dirB, angle, angle * t) * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float distance = delta.Magnitude();
    // The zero test matters for a negative maxDistanceDelta: the first test then fails even at the
    // target, and the division below would be 0 / 0.
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float lengthCurrent = current.Magnitude();
    float lengthTarget = target.Magnitude();
    if (lengthCurrent < 1e-5f || lengthTarget < 1e-5f) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    Vector3 dirCurrent = current / lengthCurrent;
    Vector3 dirTarget = target / lengthTarget;
    float angle = UnitAngle(dirCurrent, dirTarget);
    float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    if (angle <= maxRadiansDelta) {
        return dirTarget * length;
    }
    // A negative step turns away, but no further than straight away from the target.
    float step = std::max(maxRadiansDelta, angle - Mathf::PI);
    return TurnToward(dirCurrent, dirTarget, angle, step) * length;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqrMagnitude = v.SqrMagnitude();
    if (sqrMagnitude > maxLength * maxLength) {
        return v / std::sqrt(sqrMagnitude) * maxLength;
    }
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqrMagnitude = onNormal.SqrMagnitude();
    if (sqrMagnitude < 1e-15f) {
        return Zero();
    }
    // Dividing by the squared length cancels both uses of onNormal without a root: v = (3, 4, 0)
    // on (2, 0, 0) gives 6 / 4 = 1.5, so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMagnitude);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The cross product points along axis for a positive turn: Forward to Right about Up crosses
    // to Up, so the result is +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }

Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Capping the gap to the target caps the speed of the chase. The target is then moved to match
    // the capped gap, and the real one is kept for the overshoot test.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 originalTarget = target;
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot product means the step went past the real target, so it lands there and drops
    // the velocity that would carry it on.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Zero();
    }
    return output;
}

std::ostream& operator<<(std::ostream& os, Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return os << text;
}

} // namespace host
