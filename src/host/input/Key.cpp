/*
 * Translates between Key values and their script spellings through one table indexed by the enum's
 * numeric value. KeyName indexes the table and KeyFromName searches it, so the two agree with the
 * enum only while the table keeps its order.
 */
#include "host/input/Key.h"

#include <array>
#include <cstddef>

namespace host {
namespace {

// The array size comes from Key::Count, so a missing name compiles and leaves an empty entry at
// the end, while a misplaced one shifts its neighbours.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "None",      "Space",        "Return",   "Escape",   "Tab",       "Backspace",  "LeftShift",
    "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow",  "DownArrow",
    "LeftArrow", "RightArrow",   "Alpha0",   "Alpha1",   "Alpha2",    "Alpha3",     "Alpha4",
    "Alpha5",    "Alpha6",       "Alpha7",   "Alpha8",   "Alpha9",    "A",          "B",
    "C",         "D",            "E",        "F",        "G",         "H",          "I",
    "J",         "K",            "L",        "M",        "N",         "O",          "P",
    "Q",         "R",            "S",        "T",        "U",         "V",          "W",
    "X",         "Y",            "Z",
};

}  // namespace

std::string_view KeyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Starting at 1 makes "None" an unknown name.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace host
