/*
 * Blends, compares and prints colours channel by channel. Lerp clamps t and passes it on to
 * LerpUnclamped, and != negates ==, so each rule has a single home.
 */
#include "host/math/Color.h"

#include "host/math/Mathf.h"

#include <cstdio>
#include <ostream>

namespace host {

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool operator==(Color p, Color q) {
    Color d = p - q;
    // Squared lengths are compared, 1e-10 being 1e-5 squared, which spares a square root.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

bool operator!=(Color p, Color q) { return !(p == q); }

std::ostream& operator<<(std::ostream& os, Color c) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", c.r, c.g, c.b, c.a);
    return os << text;
}

} // namespace host
