#pragma once

#include "host/math/Vector3.h"

namespace game {

/// Ballistic launch solver for thrown objects.
struct Helper {
    static constexpr float gravity = -9.8f;
    static constexpr float aimOffset = 0.4f;

    struct LaunchData {
        LaunchData(host::Vector3 initialVelocity, float timeToTarget)
            : initialVelocity(initialVelocity), timeToTarget(timeToTarget) {}
        const host::Vector3 initialVelocity;
        const float timeToTarget;
    };

    /// The velocity that throws from `startPoint` over an arc whose apex is `curveHight` above the
    /// start and lands `aimOffset` above `target`, and the flight time.
    static LaunchData CalculateLaunchData(host::Vector3 target, host::Vector3 startPoint, float curveHight);
};

}  // namespace game
