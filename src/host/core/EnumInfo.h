#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

/// An enum's value names, declared once next to the enum with RW_ENUM / RW_MEMBER_ENUM.
class EnumInfo {
public:
    EnumInfo(std::string name, std::vector<std::pair<std::string, int>> values)
        : _name(std::move(name)), _values(std::move(values)) {}

    template <class E>
    static EnumInfo Of(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        std::vector<std::pair<std::string, int>> v;
        for (const auto& [n, e] : values) v.emplace_back(n, static_cast<int>(e));
        return EnumInfo(std::move(name), std::move(v));
    }

    const std::string& Name() const { return _name; }
    const std::vector<std::pair<std::string, int>>& Values() const { return _values; }
    /// The name of `value`, or nullptr when the enum has none.
    const std::string* NameOf(int value) const;
    /// Looks `name` up; false when the enum has no such value.
    bool ValueOf(std::string_view name, int& value) const;

private:
    std::string _name;
    std::vector<std::pair<std::string, int>> _values;
};

}  // namespace host

/// Declares the value names of enum E (at namespace scope, after the enum):
/// RW_ENUM(ZombieType, {"Thrower", ZombieType::Thrower}, {"LongAttack", ZombieType::LongAttack})
#define RW_ENUM(E, ...)                                                               \
    inline const ::host::EnumInfo& DescribeEnum(E) {                                  \
        static const ::host::EnumInfo info = ::host::EnumInfo::Of<E>(#E, {__VA_ARGS__}); \
        return info;                                                                  \
    }

/// As RW_ENUM for an enum declared inside a class (put it in the class body after the enum),
/// with the name content and the schema show: RW_MEMBER_ENUM(Type, "Ammo.Type", {"AR", Type::AR})
#define RW_MEMBER_ENUM(E, Name, ...)                                                     \
    friend const ::host::EnumInfo& DescribeEnum(E) {                                     \
        static const ::host::EnumInfo info = ::host::EnumInfo::Of<E>(Name, {__VA_ARGS__}); \
        return info;                                                                     \
    }
