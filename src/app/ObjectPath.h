#pragma once

#include <string>
#include <string_view>

namespace host {
class GameObject;
class World;
}  // namespace host

namespace app {

/// Names an object of a running world by the names from its root down: "/Canvas/StartButton" is
/// the child "StartButton" of the root object "Canvas" (the leading '/' may be left out). Among
/// roots of the same name the first in creation order wins; children are matched in child order.
class ObjectPath {
public:
    /// The live object at `path`, or nullptr.
    static host::GameObject* Find(const host::World& world, std::string_view path);
    /// The path of `object` in the same form.
    static std::string Of(const host::GameObject& object);
};

}  // namespace app
