/*
 * Maps normalised time to normalised progress with one formula per curve. Evaluate keeps no state,
 * so the same input gives the same result. The in-out curves join two halves at t = 0.5, and the
 * back curves share one overshoot constant.
 */
#include "host/tween/Ease.h"

#include <cmath>

namespace host {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPi = 3.14159265358979323846f;

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The ends are pinned so that a finished tween sits exactly on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float s = kBackOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Both halves give 0.5 at the middle: 2 * 0.25 on the left and -1 + 3 * 0.5 on the
            // right.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // The larger overshoot applies to each half, and both still meet at 0.5 when u is 1.
            constexpr float s2 = s * 1.525f;
            const float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
            const float v = u - 2;
            return 0.5f * (v * v * ((s2 + 1) * v + s2) + 2);
        }
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

}  // namespace host
