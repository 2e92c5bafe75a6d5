/*
 * Builds rich-text log lines and hands them to the active world's log. Each Item carries its text
 * and its call site; CallerOf turns that site into class and method names, which label event lines
 * and are matched against the black list. Coloured messages and announcements pass through
 * Colored, which applies the switch and the black list, while Event with an item writes directly.
 */
#include "game/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/core/World.h"

namespace game {

const host::Color Log::kRed{1, 0, 0, 1};
const host::Color Log::kBlack{0, 0, 0, 1};
const host::Color Log::kCyan{0, 1, 1, 1};
const host::Color Log::kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

// For example, kYellow gives FFEB04: 235 becomes EB and 4 becomes 04. The clamp holds every
// channel to two digits, so six digits and the terminator fit the buffer.
std::string Log::Hex(const host::Color& color) {
    auto channel = [](float v) { return std::clamp(static_cast<int>(std::lround(v * 255.0f)), 0, 255); };
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return buffer;
}

// g++ names a member function "ret ns::Class::Method(args)"; the class is the last scope before
// the method, the namespace is dropped.
std::pair<std::string, std::string> Log::CallerOf(const std::source_location& where) {
    std::string_view f = where.function_name();
    const std::size_t paren = f.find('(');
    // The parameter list goes first because it can hold spaces and scopes of its own, which would
    // mislead the searches from the right. "void game::LevelManager::NextLevel(int)" shrinks to
    // "game::LevelManager::NextLevel", then splits into "LevelManager" and "NextLevel".
    if (paren != std::string_view::npos) f = f.substr(0, paren);
    const std::size_t space = f.rfind(' ');
    if (space != std::string_view::npos) f = f.substr(space + 1);
    const std::size_t last = f.rfind("::");
    if (last == std::string_view::npos) return {"", std::string(f)};
    const std::string_view method = f.substr(last + 2);
    std::string_view scope = f.substr(0, last);
    const std::size_t previous = scope.rfind("::");
    if (previous != std::string_view::npos) scope = scope.substr(previous + 2);
    return {std::string(scope), std::string(method)};
}

void Log::Write(const std::string& text, host::GameObject* context) {
    // With no active world the message is dropped.
    if (host::World* world = host::World::Active()) world->GetLog().Log(text, context);
}

void Log::Colored(const std::string& text, const host::Color& color, const std::source_location& where,
                  host::GameObject* context) {
    if (!debug) return;
    const std::string caller = CallerOf(where).first;
    if (std::find(_blackList.begin(), _blackList.end(), caller) != _blackList.end()) return;
    Write("<color=#" + Hex(color) + ">" + text + "</color>", context);
}

void Log::_(const Item& obj, host::GameObject* context) { Colored(obj.Text(), kRed, obj.Where(), context); }

void Log::_(const Item& obj, const host::Color& color, host::GameObject* context) {
    Colored(obj.Text(), color, obj.Where(), context);
}

void Log::_(std::initializer_list<Item> objects) {
    // The empty test also protects the last line, which takes the call site from the first item.
    if (!debug || objects.size() == 0) return;
    std::string text;
    for (const Item& item : objects) {
        if (&item != objects.begin()) text += ' ';
        text += item.Text();
    }
    Colored(text, kRed, objects.begin()->Where(), nullptr);
}

void Log::Event(const Item& obj) {
    if (!debug) return;
    const auto [type, method] = CallerOf(obj.Where());
    Write("<color=#f00>> " + type + " > " + method + " > " + obj.Text() + "</color>", nullptr);
}

void Log::Announce(const std::source_location& where) {
    if (!debug) return;
    const auto [type, method] = CallerOf(where);
    Colored("> " + type + " > " + method, kYellow, where, nullptr);
}

void Log::AddToBlackList(std::source_location where) {
    const std::string type = CallerOf(where).first;
    // Each class is listed once, however often it asks.
    if (std::find(_blackList.begin(), _blackList.end(), type) == _blackList.end()) _blackList.push_back(type);
}

}  // namespace game
