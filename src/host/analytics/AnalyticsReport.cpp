/*
 * Writes a report as a single-line JSON object, by appending piece by piece to one string. ToJson
 * walks the fields in order, drops those whose key is already taken, and leaves quoting and number
 * format to the helpers.
 */
#include "host/analytics/AnalyticsReport.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // character below. As unsigned it is copied unchanged.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// Kept generic so that a float is formatted as a float: 0.1f gives 0.1, while widened to double it
// would give 0.10000000149011612.
template <class Real>
void AppendReal(std::string& out, Real value) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, ec == std::errc() ? end : buf);
}

void AppendValue(std::string& out, const AnalyticsValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) {
        AppendString(out, *s);
    } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        out += std::to_string(*i);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        out += *b ? "true" : "false";
    } else if (const auto* f = std::get_if<float>(&value)) {
        AppendReal(out, *f);
    } else {
        // Only double is left at this point. A type added to the variant needs its own branch
        // above, or std::get throws here.
        AppendReal(out, std::get<double>(value));
    }
}

}  // namespace

// The first field of a name wins: for keys a, b, a the results are true, true, false. `index` must
// be within `fields`, as it is not checked.
bool AnalyticsReport::IsUniqueField(std::size_t index) const {
    const std::string& name = fields[index].name;
    if (name == "report") return false;
    for (std::size_t i = 0; i < index; ++i) {
        if (fields[i].name == name) return false;
    }
    return true;
}

std::string AnalyticsReport::ToJson() const {
    std::string out = "{\"report\":";
    AppendString(out, name);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        if (!IsUniqueField(i)) continue;
        // A comma can go before every field because "report" is always written first.
        out += ',';
        AppendString(out, f.name);
        out += ':';
        AppendValue(out, f.value);
    }
    out += '}';
    return out;
}

}  // namespace host
