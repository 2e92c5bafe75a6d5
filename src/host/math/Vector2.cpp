/*
 * Computes lengths, directions, steps and angles of 2D vectors and returns new values; among the
 * methods here Normalize alone changes its object. Lengths derive from SqrMagnitude, and
 * SignedAngle puts a sign on the result of Angle.
 */
#include "host/math/Vector2.h"

#include "host/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace host {

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
    float magnitude = Magnitude();
    // A length of 1e-5 or less counts as no direction, so callers may get zero instead of a unit
    // vector.
    return magnitude > 1e-5f ? *this / magnitude : Zero();
}

void Vector2::Normalize() { *this = Normalized(); }

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 delta = target - current;
    float distance = delta.Magnitude();
    // The zero test matters for a negative step, which fails the first test and would then divide
    // by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sqrMagnitude = v.SqrMagnitude();
    // Vectors already short enough need no square root. (3, 4) limited to 2.5 has 25 > 6.25 and
    // becomes (1.5, 2).
    if (sqrMagnitude > maxLength * maxLength) {
        return v / std::sqrt(sqrMagnitude) * maxLength;
    }
    return v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos returns NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The 2D cross product gives the sign: (1, 0) to (0, 1) is +90 and the reverse -90. Opposite
    // vectors along an axis have cross product 0, which Sign counts as positive, giving +180.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }

Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

std::ostream& operator<<(std::ostream& os, Vector2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", v.x, v.y);
    return os << text;
}

} // namespace host
