/*
 * Keeps the layer names and the touch table, one 32-bit row per layer, where bit b of row a always
 * equals bit a of row b.
 */
#include "host/physics/LayerRules.h"

namespace host {

LayerRules::LayerRules() {
    _names[0] = "Default";
    _touches.fill(0xffffffffu);
}

int LayerRules::Find(std::string_view name) const {
    // An empty name would otherwise match the first unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (_names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

void LayerRules::SetIgnore(int a, int b, bool ignore) {
    const std::size_t ia = Index(a), ib = Index(b);
    if (ignore) {
        _touches[ia] &= ~(1u << ib);
        _touches[ib] &= ~(1u << ia);
    } else {
        _touches[ia] |= 1u << ib;
        _touches[ib] |= 1u << ia;
    }
}

}  // namespace host
