/*
 * Runs the nlohmann SAX parser over a text with a handler that builds no values and keeps only a
 * stack of open containers. Parser events move the position held in that stack, and the first
 * refusal stores a JsonTextError and stops the parse. CheckJsonText hands back that error, or
 * nothing if the parse ran to its end.
 */
#include "host/json/JsonCheck.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace host {

namespace {

using Json = nlohmann::json;

// Both the opening "[json." and a closing "] " are required, so a message of another shape passes
// through unchanged.
std::string WithoutPrefix(std::string text) {
    // Drops "[json.exception.parse_error.101] " and its kin.
    if (auto close = text.find("] "); close != std::string::npos && text.starts_with("[json.")) text.erase(0, close + 2);
    return text;
}

// Tracks where the parser is as a JSON pointer, so a refusal can say where.
class DepthCheck final : public nlohmann::json_sax<Json> {
public:
    std::optional<JsonTextError> error;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    // A key arrives before its value, so the top frame already names the member if that value is
    // then refused.
    bool key(string_t& key) override {
        _frames.back().key = key;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // Number overflow is the one out-of-range error the parser raises; it has a place.
        const bool syntax = dynamic_cast<const Json::out_of_range*>(&e) == nullptr;
        error = JsonTextError{syntax ? "" : Pointer(), WithoutPrefix(e.what()), syntax};
        return false;
    }

private:
    // One open container: index is the position of the element being read in an array, key the
    // latest member name in an object.
    struct Frame {
        bool array;
        std::size_t index = 0;
        std::string key;
    };

    // Runs after a value is complete, so index points at the next element. In [1, 1e999] the 1
    // moves it to 1, and the overflow is reported at /1.
    bool Value() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
        return true;
    }
    bool Open(bool array) {
        // The test precedes the push: 256 open containers are accepted and the 257th is refused.
        if (_frames.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            // The value a few levels down that holds the deep part: a pointer one can read.
            error = JsonTextError{Pointer(kShownLevels), "nests arrays and objects deeper than " +
                                                             std::to_string(kMaxJsonDepth) + " levels"};
            return false;
        }
        _frames.push_back(Frame{array, 0, {}});
        return true;
    }
    // A closed container is itself a value of its parent, so the pop must come before Value. In
    // [[1], 2] closing the inner array moves the outer index from 0 to 1.
    bool Close() {
        _frames.pop_back();
        return Value();
    }
    static constexpr std::size_t kShownLevels = 8;

    std::string Pointer(std::size_t levels = kMaxJsonDepth) const {
        std::string pointer;
        for (std::size_t i = 0; i < _frames.size() && i < levels; ++i) {
            const Frame& f = _frames[i];
            pointer += '/';
            if (f.array) {
                pointer += std::to_string(f.index);
                continue;
            }
            // JSON pointers reserve ~ and /, so the key "a/b" is written as a~1b.
            for (char ch : f.key) {
                if (ch == '~') {
                    pointer += "~0";
                } else if (ch == '/') {
                    pointer += "~1";
                } else {
                    pointer += ch;
                }
            }
        }
        return pointer;
    }

    std::vector<Frame> _frames;
};

}  // namespace

std::optional<JsonTextError> CheckJsonText(std::string_view text) {
    DepthCheck check;
    // The returned flag is not needed, as both handlers that return false also set error.
    Json::sax_parse(text, &check);
    return check.error;
}

std::string ShortQuote(std::string text, std::size_t limit) {
    // The dots count toward the limit: 120 bytes with a limit of 100 become 97 bytes plus "...".
    // The limit must be at least 3, because the subtraction is unsigned.
    if (text.size() > limit) text = text.substr(0, limit - 3) + "...";
    return text;
}

}  // namespace host
