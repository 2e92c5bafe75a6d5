#pragma once

#include <concepts>
#include <initializer_list>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/math/Color.h"

namespace host {
class GameObject;
}

namespace game {

/// The game's own log: whole lines coloured with rich-text tags, a black list of calling
/// classes, and a master switch that is off in the shipped game (`rotwave --log` turns it on).
class Log {
public:
    /// Master switch; nothing is written (or even formatted) while it is false.
    static inline bool debug = false;

    /// One loggable value, with the place it was logged from (for the black list).
    class Item {
    public:
        template <class T>
        Item(const T& value, std::source_location where = std::source_location::current()) : _where(where) {
            if (!debug) return;
            std::ostringstream text;
            if constexpr (std::is_same_v<T, bool>) {
                text << (value ? "True" : "False");
            } else {
                text << value;
            }
            _text = text.str();
        }
        const std::string& Text() const { return _text; }
        const std::source_location& Where() const { return _where; }

    private:
        std::string _text;
        std::source_location _where;
    };

    static const host::Color kRed;
    static const host::Color kBlack;
    static const host::Color kCyan;
    static const host::Color kYellow;

    /// `obj` in red.
    static void _(const Item& obj, host::GameObject* context = nullptr);
    /// `obj` in `color`.
    static void _(const Item& obj, const host::Color& color, host::GameObject* context = nullptr);
    /// The items' texts joined by single spaces, in red.
    static void _(std::initializer_list<Item> objects);
    /// "<color=#f00>> Class > Method > obj</color>", without the black-list test.
    static void Event(const Item& obj);
    /// "> Class > Method" in yellow through the coloured path.
    static void Event(std::source_location where = std::source_location::current()) { Announce(where); }
    /// The same; `needParams` changes nothing visible. Only a real bool picks this form.
    template <std::same_as<bool> B>
    static void Event(B /*needParams*/, std::source_location where = std::source_location::current()) {
        Announce(where);
    }
    /// Puts the calling class on the black list (works whatever `debug` says).
    static void AddToBlackList(std::source_location where = std::source_location::current());
    static void ClearBlackList() { _blackList.clear(); }
    static const std::vector<std::string>& BlackList() { return _blackList; }

    /// "RRGGBB": each channel × 255, rounded, clamped; alpha dropped.
    static std::string Hex(const host::Color& color);
    /// The class and method names of a call site, e.g. {"LevelManager", "NextLevel"}.
    static std::pair<std::string, std::string> CallerOf(const std::source_location& where);

private:
    static void Announce(const std::source_location& where);
    static void Colored(const std::string& text, const host::Color& color, const std::source_location& where,
                        host::GameObject* context);
    static void Write(const std::string& text, host::GameObject* context);
    static inline std::vector<std::string> _blackList;
};

}  // namespace game
