#pragma once

#include <cstdint>

#include "host/math/Vector2.h"

namespace host {

/// Seeded random numbers (PCG32). The same seed gives the same sequence on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { SetSeed(seed); }
    void SetSeed(std::uint64_t seed);

    /// Integer in [min, max); min when max <= min.
    int Range(int min, int max);
    /// Real in [min, max] (both ends reachable).
    float Range(float min, float max);
    /// Real in [0, 1].
    float Value();
    /// Uniform point in the unit disc.
    Vector2 InsideUnitCircle();

    std::uint32_t NextUInt();

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

}  // namespace host
