#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

/// Deepest nesting of arrays and objects accepted in any JSON the program reads. Readers walk
/// values recursively, so text nested deeper is refused before it is parsed into a value.
constexpr int kMaxJsonDepth = 256;

/// What is wrong with a JSON text: the JSON pointer of the offending value ("" when the text
/// itself does not parse) and a message without the library's exception prefix.
struct JsonTextError {
    std::string pointer;
    std::string message;
    /// True for a syntax error, whose message carries the line and column instead of a pointer.
    bool syntax = false;
};

/// Reads `text` once without building it: syntax, nesting no deeper than kMaxJsonDepth and
/// numbers within double range. Nothing when the text can be parsed and walked safely.
std::optional<JsonTextError> CheckJsonText(std::string_view text);

/// `text` cut to about `limit` characters with "..." at the end, for quoting values in messages.
std::string ShortQuote(std::string text, std::size_t limit = 100);

}  // namespace host
