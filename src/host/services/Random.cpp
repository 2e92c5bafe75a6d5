/*
 * Turns one 64-bit state into 32-bit draws, from which the other methods derive integers, reals
 * and points. Each draw advances the state, so the order of calls decides what each caller gets.
 */
#include "host/services/Random.h"

#include <cmath>

namespace host {

void Random::SetSeed(std::uint64_t seed) {
    _state = 0;
    // The low bit is forced on because the generator reaches its full period only with an odd
    // increment.
    _increment = (seed << 1u) | 1u;
    NextUInt();
    _state += 0x853c49e6748fea9bULL ^ seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the distribution exact for any span.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    // For span 10 the limit is 4294967290, so the top six draws are thrown away and each remainder
    // stays equally likely.
    std::uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::Value() { return static_cast<float>(NextUInt() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 Random::InsideUnitCircle() {
    const double angle = (NextUInt() / 4294967296.0) * 2.0 * 3.14159265358979323846;
    // The square root spreads points evenly by area; a plain uniform radius would crowd them at
    // the centre.
    const double radius = std::sqrt(NextUInt() / 4294967295.0);
    return Vector2(static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)));
}

}  // namespace host
