/*
 * Scalar float and int arithmetic without stored state, in which small functions serve as parts of
 * larger ones. Clamped interpolation goes through Clamp01, and the angle functions rest on
 * DeltaAngle, which in turn rests on Repeat. SmoothDamp alone writes to its caller, through
 * velocity, which must be kept from one step to the next.
 */
#include "host/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace host {

// A NaN fails both comparisons and comes back unchanged.
float Mathf::Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

int Mathf::Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

float Mathf::Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0.0f;
    }
    // The ends may be in descending order: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
    return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself, not a computed sum, lets repeated steps end exactly on it.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach the result is target as given, which may differ from current + delta by whole
    // turns. Otherwise the result is not wrapped: from 350 toward 10 by 5 gives 355, and later
    // steps can pass 360.
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

bool Mathf::Approximately(float a, float b) {
    // Relative to the larger operand so that big values compare as loosely as float allows.
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The Epsilon term keeps the tolerance above zero when both operands are 0, where the strict
    // comparison would otherwise fail.
    return std::fabs(b - a) < std::max(1e-6f * scale, Epsilon * 8.0f);
}

// Using floor wraps negative input upward: Repeat(-90, 360) is -90 + 360 = 270.
float Mathf::Repeat(float t, float length) {
    // The clamp catches t a hair below a multiple of length rounding up to exactly length.
    float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    return r == length ? 0.0f : r;
}

float Mathf::PingPong(float t, float length) {
    // One cycle is there and back, hence twice length. With length 3, t = 4 gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps the division for omega away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Cheap approximation of exp(-x), accurate for the small steps of a frame.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    // Capping the gap moves the working target nearer to current, which is what limits the speed.
    // With maxSpeed 10 and smoothTime 0.5 the gap counts as at most 5.
    float change = Clamp(current - target, -maxChange, maxChange);
    float originalTarget = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The two tests agree when output has passed the real target, from either side. It then stops
    // there with no velocity left to swing it back.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::Round(float v) {
    float lower = std::floor(v);
    float fraction = v - lower;
    if (fraction < 0.5f) {
        return lower;
    }
    if (fraction > 0.5f) {
        return lower + 1.0f;
    }
    // An exact half goes to the even neighbour, for negatives too: -2.5 has lower -3, which is
    // odd, so the result is -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

// The rounded value must fit in an int, since casting a float outside that range is undefined.
int Mathf::RoundToInt(float v) { return static_cast<int>(Round(v)); }

int Mathf::FloorToInt(float v) { return static_cast<int>(std::floor(v)); }

int Mathf::CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

float Mathf::Floor(float v) { return std::floor(v); }

float Mathf::Ceil(float v) { return std::ceil(v); }

float Mathf::Abs(float v) { return std::fabs(v); }

int Mathf::Abs(int v) { return v < 0 ? -v : v; }

float Mathf::Min(float a, float b) { return a < b ? a : b; }

int Mathf::Min(int a, int b) { return a < b ? a : b; }

float Mathf::Max(float a, float b) { return a > b ? a : b; }

int Mathf::Max(int a, int b) { return a > b ? a : b; }

float Mathf::Sqrt(float v) { return std::sqrt(v); }

float Mathf::Pow(float v, float p) { return std::pow(v, p); }

float Mathf::Exp(float v) { return std::exp(v); }

float Mathf::Sin(float radians) { return std::sin(radians); }

float Mathf::Cos(float radians) { return std::cos(radians); }

float Mathf::Tan(float radians) { return std::tan(radians); }

float Mathf::Asin(float v) { return std::asin(v); }

float Mathf::Acos(float v) { return std::acos(v); }

float Mathf::Atan(float v) { return std::atan(v); }

float Mathf::Atan2(float y, float x) { return std::atan2(y, x); }

} // namespace host
