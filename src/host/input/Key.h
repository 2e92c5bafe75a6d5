#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

/// Keyboard keys the game and input scripts can name.
enum class Key : std::uint8_t {
    None,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Count
};

/// The key's name as scripts write it ("Space", "LeftControl", "Alpha1", "A").
std::string_view KeyName(Key key);
/// The key called `name` (exact spelling of KeyName), or nothing.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace host
