#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace host {

/// A value of a report field: text, integer, real (kept at the precision it was given in) or flag.
using AnalyticsValue = std::variant<std::string, std::int64_t, double, float, bool>;

/// One named field of a report.
struct AnalyticsField {
    std::string name;
    AnalyticsValue value;

    AnalyticsField(std::string fieldName, std::string_view text) : name(std::move(fieldName)), value(std::string(text)) {}
    AnalyticsField(std::string fieldName, const char* text) : name(std::move(fieldName)), value(std::string(text)) {}
    AnalyticsField(std::string fieldName, std::string text) : name(std::move(fieldName)), value(std::move(text)) {}
    AnalyticsField(std::string fieldName, bool flag) : name(std::move(fieldName)), value(flag) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    AnalyticsField(std::string fieldName, I number) : name(std::move(fieldName)), value(static_cast<std::int64_t>(number)) {}
    AnalyticsField(std::string fieldName, float number) : name(std::move(fieldName)), value(number) {}
    AnalyticsField(std::string fieldName, double number) : name(std::move(fieldName)), value(number) {}
};

/// A report as sent: its name and its fields in the order given.
struct AnalyticsReport {
    std::string name;
    std::vector<AnalyticsField> fields;

    /// The field called `field`, or nullptr.
    const AnalyticsValue* Find(std::string_view field) const {
        for (const auto& f : fields) {
            if (f.name == field) return &f.value;
        }
        return nullptr;
    }
    /// False for a field named "report" or named like an earlier field; ToJson leaves those out so
    /// that every key of the line is unique.
    bool IsUniqueField(std::size_t index) const;
    /// One compact JSON object: "report" first, then the fields in order. Reals are written in
    /// the shortest form that reads back to the same float or double; non-finite reals as null.
    std::string ToJson() const;
};

}  // namespace host
