#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/ComponentList.h"
#include "host/core/Object.h"
#include "host/core/Transform.h"
#include "host/core/TypeInfo.h"

namespace host {

class World;
template <class T>
T* ComponentCast(Component* c);

/// A node of the scene graph: name, tag, layer (0-31), active flag, a transform and components.
/// Created and destroyed through its World.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag->first; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return _tag->first == tag; }
    int Layer() const { return _layer; }
    /// Layers are 0-31; other values are wrapped into that range.
    void SetLayer(int layer) {
        _layer = layer & 31;
        if (!_transform._watchers.empty()) _transform.ListMoved();
    }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Runs Awake/OnEnable or OnDisable on this object and its children as their state changes.
    /// Deactivating an object (or one of its ancestors) also stops every routine its components
    /// run, after their OnDisable; activating it again restarts nothing. Routines cannot be
    /// started on an inactive object. Delayed calls keep their schedule either way, and a
    /// component switched off on an active object keeps its routines.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    World& GetWorld() const { return _world; }
    /// The scene the object belongs to (its root's scene).
    int SceneHandle() const;

    /// Kept when another scene loads (set on a root object).
    bool SurvivesSceneLoads() const { return _surviveLoads; }

    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(TypeOf<T>()));
    }
    /// Adds a component of a registered type; it wakes at once if the object is active.
    Component& AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get())) found.push_back(t);
        }
        return found;
    }
    /// First T on this object or an ancestor (active ones only unless includeInactive).
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            const GameObject& o = t->GetGameObject();
            if (!includeInactive && !o.ActiveInHierarchy()) continue;
            if (T* c = o.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    /// First T on this object or a descendant, depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (const Transform* child : _transform.Children()) {
            if (T* c = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const ComponentList& Components() const { return _components; }

    /// True once a transform of this object or of one below it has had a watcher (see
    /// Transform::AddWatcher); never cleared. Destroying an object without it unlinks nothing.
    bool WatchedBelow() const { return _watchedBelow; }

private:
    friend class World;
    friend class Transform;
    // A tag name with the objects that have it (see World).
    using TagEntry = std::pair<const std::string, std::vector<GameObject*>>;
    GameObject(World& world, std::string&& name);
    void Activate(bool parentActive);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get())) found.push_back(t);
        }
        for (const Transform* child : _transform.Children()) child->GetGameObject().CollectInChildren(found, includeInactive);
    }

    // The flags first: they fit in the end of Object.
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _surviveLoads = false;
    bool _wakePending = false;
    bool _dead = false;
    bool _watchedBelow = false;  // on every ancestor of a watched transform too
    World& _world;
    std::string _name;
    TagEntry* _tag;  // the world's entry for its tag
    int _layer = 0;
    int _scene = 0;
    std::uint32_t _slot = 0;  // place in the world's object list
    std::uint32_t _componentsAdded = 0;  // gives each added component its place (Component::_order)
    // The world's count of objects made when this one was: creation order, never renumbered.
    std::uint64_t _serial = 0;
    Transform _transform;
    ComponentList _components;
};

inline Transform::Transform(GameObject& owner) : Object(static_cast<const Object*>(&owner)), _gameObject(owner) {}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

/// `c` as a T, or nullptr: what dynamic_cast answers, decided once per component type.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T> && requires { static_cast<T*>(c); }) {
        if (!c) return nullptr;
        const TypeInfo& type = c->_type ? *c->_type : c->Type();
        return type.template Is<T>(*c) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

/// `o` as a T (a game object, a transform or a component type), or nullptr, without
/// dynamic_cast's search through the type tree.
template <class T>
T* ObjectCast(Object* o) {
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
        return o->_kind == (std::is_same_v<T, GameObject> ? Object::Kind::GameObject : Object::Kind::Transform)
                   ? static_cast<T*>(o)
                   : nullptr;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return o->_kind == Object::Kind::Component ? ComponentCast<T>(static_cast<Component*>(o)) : nullptr;
    } else {
        return dynamic_cast<T*>(o);
    }
}

}  // namespace host
