#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

/// The project's layers: a name for each of the 32 layers and the pairs of layers that never
/// touch. Ignored pairs get no trigger, collision or particle contacts and never push each
/// other; queries (ray casts, overlaps) keep to their own masks. Authored in game.json:
/// `"layers": {"8": "Player", ...}` and `"ignore": [["Bullet", "Bullet"], ...]`. By default
/// every layer touches every layer and only layer 0 has a name, "Default".
class LayerRules {
public:
    static constexpr int kCount = 32;

    LayerRules();

    /// The layer's name, "" when it has none.
    const std::string& Name(int layer) const { return _names[Index(layer)]; }
    void SetName(int layer, std::string name) { _names[Index(layer)] = std::move(name); }
    /// The layer called `name`, or -1.
    int Find(std::string_view name) const;

    /// Whether colliders on layers a and b touch (symmetric).
    bool Touch(int a, int b) const { return (_touches[Index(a)] >> Index(b)) & 1u; }
    void SetIgnore(int a, int b, bool ignore = true);
    /// The layers `layer` touches, as a mask.
    std::uint32_t TouchMask(int layer) const { return _touches[Index(layer)]; }
    const std::array<std::uint32_t, kCount>& TouchMasks() const { return _touches; }

    friend bool operator==(const LayerRules&, const LayerRules&) = default;

private:
    static std::size_t Index(int layer) { return static_cast<unsigned>(layer) & 31u; }

    std::array<std::string, kCount> _names;
    std::array<std::uint32_t, kCount> _touches;
};

}  // namespace host
