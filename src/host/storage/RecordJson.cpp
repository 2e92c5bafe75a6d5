/*
 * Writes flat JSON records member by member and reads them back with type checks. Parse sorts the
 * members into numbers and quoted other values; Int and Float then look keys up there, so a wrong
 * type is reported only when that key is asked for. Unknown keys are never an error.
 */
#include "host/storage/RecordJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "host/json/JsonCheck.h"

namespace host {

void RecordWriter::Key(std::string_view key) {
    if (_text.size() > 1) _text += ',';
    _text += '"';
    // Appended without escaping, so keys must not contain quotes, backslashes or control
    // characters.
    _text += key;
    _text += "\":";
}

void RecordWriter::Int(std::string_view key, std::int32_t value) {
    Key(key);
    _text += std::to_string(value);
}

void RecordWriter::Float(std::string_view key, float value) {
    Key(key);
    if (!std::isfinite(value)) value = 0;  // JSON has no infinities; stored stats are finite
    char buffer[32];
    // to_chars gives the shortest text that reads back as the same float, whatever the locale; 32
    // bytes are ample for that.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    _text.append(buffer, end);
}

std::optional<RecordReader> RecordReader::Parse(std::string_view text, std::string& error) {
    // Checked first: a value nested past the limit would overflow the stack when quoted.
    if (auto bad = CheckJsonText(text)) {
        error = bad->syntax ? "not valid JSON" : (bad->pointer.empty() ? "" : bad->pointer + ": ") + bad->message;
        return std::nullopt;
    }
    // The false argument turns off exceptions, so a parse error comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "expected a JSON object";
        return std::nullopt;
    }
    RecordReader reader;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
            // An unsigned value above the int64 maximum is clamped, since converting
            // 18446744073709551615 would give -1 and pass as a valid integer. Int still rejects
            // the clamped value, while Float uses the separate real value.
            reader._numbers[key] = Number{true, value.is_number_unsigned() && value.get<std::uint64_t>() >
                                                        std::uint64_t(std::numeric_limits<std::int64_t>::max())
                                                    ? std::numeric_limits<std::int64_t>::max()
                                                    : value.get<std::int64_t>(),
                                          value.get<double>()};
        } else if (value.is_number()) {
            reader._numbers[key] = Number{false, 0, value.get<double>()};
        } else {
            // The replace handler substitutes invalid UTF-8, where the default would throw.
            reader._others[key] = ShortQuote(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
    }
    return reader;
}

bool RecordReader::Int(std::string_view key, std::int32_t& out, std::string& error) const {
    // Set first, so the caller gets 0 on each failure and for a missing key.
    out = 0;
    if (auto other = _others.find(key); other != _others.end()) {
        error = "\"" + std::string(key) + "\": expected an integer, got " + other->second;
        return false;
    }
    auto it = _numbers.find(key);
    // A missing key counts as success, which lets records lacking newer keys still load.
    if (it == _numbers.end()) return true;
    const Number& n = it->second;
    // A number written as 3.0 is refused because it was parsed as a real, and 2147483648 because
    // it is one too large.
    if (!n.integer || n.asInteger < std::numeric_limits<std::int32_t>::min() ||
        n.asInteger > std::numeric_limits<std::int32_t>::max()) {
        error = "\"" + std::string(key) + "\": expected a 32-bit integer";
        return false;
    }
    out = static_cast<std::int32_t>(n.asInteger);
    return true;
}

bool RecordReader::Float(std::string_view key, float& out, std::string& error) const {
    out = 0;
    if (auto other = _others.find(key); other != _others.end()) {
        error = "\"" + std::string(key) + "\": expected a number, got " + other->second;
        return false;
    }
    auto it = _numbers.find(key);
    if (it == _numbers.end()) return true;
    const double v = it->second.asReal;
    // Checked before the cast, because converting a double beyond float's range, such as 1e39, is
    // undefined.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        error = "\"" + std::string(key) + "\": number out of range";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

}  // namespace host
