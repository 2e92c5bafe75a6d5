/*
 * Turns slash-separated names into a live object and back, walking the root objects on the way
 * down and the parent links on the way up.
 */
#include "app/ObjectPath.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace app {

host::GameObject* ObjectPath::Find(const host::World& world, std::string_view path) {
    if (path.starts_with('/')) path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    if (root.empty()) return nullptr;
    for (const auto& object : world.Objects()) {
        if (object->IsDestroying() || object->GetTransform().Parent() || object->Name() != root) continue;
        if (slash == std::string_view::npos) return object.get();
        // A root without the wanted child does not end the search, so a later root of the same
        // name can still supply it.
        if (const host::Transform* child = object->GetTransform().Find(path.substr(slash + 1))) return &child->GetGameObject();
    }
    return nullptr;
}

std::string ObjectPath::Of(const host::GameObject& object) {
    std::string path;
    for (const host::Transform* t = &object.GetTransform(); t; t = t->Parent()) path = "/" + t->GetGameObject().Name() + path;
    return path;
}

}  // namespace app
