#pragma once

#include <cstdint>

namespace host {

/// A set of layers, bit (layer AND 31) per layer. Authored as a whole number or as a list of
/// layer names and numbers (`["Player", "Enemy", 12]`).
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // NOLINT: a mask is its bits
    constexpr operator std::uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return (value >> (static_cast<unsigned>(layer) & 31u)) & 1u; }
    static constexpr LayerMask Of(int layer) { return LayerMask(1u << (static_cast<unsigned>(layer) & 31u)); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

}  // namespace host
