/*
 * Reads the window size option and, when ROTWAVE_WINDOW is not defined, supplies a RunWindow that
 * only throws.
 */
#include "app/WindowCommand.h"

#include <charconv>

#include "app/UsageError.h"

namespace app {

void ParseWindowSize(const std::string& text, int& width, int& height) {
    constexpr int kMin = 64, kMax = 8192;
    const std::size_t x = text.find('x');
    auto number = [&](std::string_view part, int& value) {
        // from_chars stops at the first character that doesn't fit, so comparing `end` refuses
        // "540px".
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        return ec == std::errc() && end == part.data() + part.size() && !part.empty() && value >= kMin && value <= kMax;
    };
    const std::string_view all(text);
    // Splits at the first 'x': "540x960x2" fails because "960x2" is not read to its end. `width`
    // may already be changed when the height fails.
    if (x == std::string::npos || !number(all.substr(0, x), width) || !number(all.substr(x + 1), height)) {
        throw UsageError("--size " + text + ": expected WIDTHxHEIGHT in pixels, each from " + std::to_string(kMin) + " to " +
                         std::to_string(kMax) + " (for example 540x960)");
    }
}

#ifndef ROTWAVE_WINDOW
int RunWindow(const WindowOptions&, std::ostream&, std::ostream&) {
    throw UsageError("this rotwave was built without its window (SDL2, libepoxy, Dear ImGui and stb were not found; run scripts/setup and build again)");
}
#endif

}  // namespace app
