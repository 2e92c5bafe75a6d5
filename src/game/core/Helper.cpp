/*
 * Splits the flight into a rise to the apex and a fall from it, then spreads the horizontal
 * distance evenly over the total time.
 */
#include "game/core/Helper.h"

#include <cmath>

namespace game {

Helper::LaunchData Helper::CalculateLaunchData(host::Vector3 target, host::Vector3 startPoint, float curveHight) {
    const float dy = target.y - startPoint.y + aimOffset;
    const float dx = target.x - startPoint.x;
    const float dz = target.z - startPoint.z;
    const float h = curveHight;
    float fall = (dy - h) / gravity;
    // Keeps the square root below from getting a negative number when the landing height is above
    // the apex.
    if (fall < 0) fall = 0;
    // With h 4.9 and dy 0, rise and fall take 1 second each, so time is 2 and up is 9.8.
    const float time = std::sqrt(-2 * h / gravity) + std::sqrt(2 * fall);
    const float up = std::sqrt(-2 * gravity * h);
    const float sign = gravity < 0 ? -1.0f : 1.0f;
    return LaunchData(host::Vector3(dx / time, up * -sign, dz / time), time);
}

}  // namespace game
