#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

/// Writes a flat JSON object of numbers in the exact stored form: compact, keys in the order
/// written, integers in decimal, floats as the shortest decimal that reads back to the same
/// 32-bit value, no trailing newline.
class RecordWriter {
public:
    void Int(std::string_view key, std::int32_t value);
    void Float(std::string_view key, float value);
    /// The object text, e.g. {"price":200,"value":1.5,"level":2}.
    std::string Text() const { return _text + "}"; }

private:
    void Key(std::string_view key);
    std::string _text = "{";
};

/// Reads a flat JSON object of numbers: keys in any order, unknown keys ignored, a missing key
/// reads as 0. Anything else (not JSON, not an object, a value that is not a number, an integer
/// field holding a fraction or a value out of range) is an error.
class RecordReader {
public:
    /// The parsed object, or nothing with `error` set.
    static std::optional<RecordReader> Parse(std::string_view text, std::string& error);

    /// False (with `error` set) when the key holds something an int cannot be.
    bool Int(std::string_view key, std::int32_t& out, std::string& error) const;
    bool Float(std::string_view key, float& out, std::string& error) const;

private:
    struct Number {
        bool integer;
        std::int64_t asInteger;
        double asReal;
    };
    std::map<std::string, Number, std::less<>> _numbers;
    std::map<std::string, std::string, std::less<>> _others;
};

}  // namespace host
