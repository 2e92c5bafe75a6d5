#pragma once

#include <limits>

namespace host {

/// Scalar helpers shared by the vector, rotation and colour types. Angles are in degrees unless a
/// name says radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (a denormal): a test against it means "not exactly zero".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float v, float lo, float hi);
    static int Clamp(int v, int lo, int hi);
    static float Clamp01(float v);

    /// a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    /// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float v);
    /// Steps current toward target by at most maxDelta without overshooting.
    static float MoveTowards(float current, float target, float maxDelta);
    /// MoveTowards for angles in degrees, taking the shorter way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// The shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// Lerp for angles in degrees along the shorter way round; t clamped.
    static float LerpAngle(float a, float b, float t);
    /// Equality tolerant of float rounding, relative to the operands' size.
    static bool Approximately(float a, float b);
    /// Wraps t into [0, length).
    static float Repeat(float t, float length);
    /// Bounces t back and forth between 0 and length.
    static float PingPong(float t, float length);
    /// 1 for zero and positive values, -1 for negative ones.
    static float Sign(float v);

    /// Critically damped spring toward target; velocity carries over between calls. A step never
    /// passes the target, and maxSpeed caps how far behind the target may be followed.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    /// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float v);
    static int FloorToInt(float v);
    static int CeilToInt(float v);
    /// Rounds to the nearest whole number, halves to the even neighbour.
    static float Round(float v);
    static float Floor(float v);
    static float Ceil(float v);

    static float Abs(float v);
    static int Abs(int v);
    static float Min(float a, float b);
    static int Min(int a, int b);
    static float Max(float a, float b);
    static int Max(int a, int b);
    static float Sqrt(float v);
    static float Pow(float v, float p);
    static float Exp(float v);
    /// Trigonometry in radians.
    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    static float Asin(float v);
    static float Acos(float v);
    static float Atan(float v);
    static float Atan2(float y, float x);
};

} // namespace host
