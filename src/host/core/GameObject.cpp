/*
 * Keeps a game object's tag, active state and components in step with its world. SetActive works
 * out the state from the parent and the object's own flag, and Activate carries a change down the
 * tree. AddComponent links a new component to the object before the world indexes or wakes it.
 */
#include "host/core/GameObject.h"

#include <stdexcept>

#include "host/core/World.h"

namespace host {

GameObject::GameObject(World& world, std::string&& name)
    : Object(Kind::GameObject), _world(world), _name(std::move(name)), _tag(world._untagged), _transform(*this) {}

GameObject::~GameObject() {
    // The entry is nulled, not erased, so the slots held by other transforms stay right.
    if (_transform._movedSlot >= 0) _world._movedTransforms[static_cast<std::size_t>(_transform._movedSlot)] = nullptr;
}

void GameObject::SetTag(std::string tag) {
    if (tag == _tag->first) return;
    // Leaves the old tag's list while _tag still points to it.
    _world.Untag(*this);
    _tag = &*_world._tags.try_emplace(std::move(tag)).first;
    _world.Tag(*this);
    _world.Changed();
}

int GameObject::SceneHandle() const {
    const Transform* t = &_transform;
    while (t->Parent()) t = t->Parent();
    // Only the root's _scene counts; a child's own value is not read.
    return t->GetGameObject()._scene;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    const Transform* parent = _transform.Parent();
    Activate(parent == nullptr || parent->GetGameObject().ActiveInHierarchy());
}

// Brings this object and its children to the state their parent's activity implies.
void GameObject::Activate(bool parentActive) {
    const bool now = parentActive && _activeSelf && !_dead;
    if (now == _activeInHierarchy) return;
    // Set before any hook runs, so a routine started from OnDisable is already refused.
    _activeInHierarchy = now;
    _world.Changed();
    if (now) {
        _world.Activated(*this);
    } else {
        for (const auto& c : _components) {
            if (c->_on) _world.TurnOff(*c);
        }
        // A hidden object stops what it was doing (OnDisable may add components: index).
        for (std::size_t i = 0; i < _components.size(); ++i) _world.Routines().StopAll(*_components[i]);
    }
    for (Transform* child : _transform.Children()) {
        // Visits only children whose state must change: when the parent turns on, a child with its
        // own flag off is skipped with its subtree.
        if (child->GetGameObject()._activeInHierarchy != (now && child->GetGameObject()._activeSelf)) {
            child->GetGameObject().Activate(now);
        }
    }
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> made = type.Create();
    if (!made) throw std::logic_error("cannot add abstract component type " + type.Name());
    Component& c = *made;
    c._gameObject = this;
    c._type = &type;
    c._hooks = type.Hooks();
    // Numbers only count up, so a removed component's place is not reused.
    c._order = _componentsAdded++;
    _components.push_back(std::move(made));
    _world.Index(c);
    if (_activeInHierarchy && !_wakePending) {
        if (_world._batchDepth > 0) {
            _world.Activated(*this);  // queued: wakes when the batch closes
        } else {
            _world.Wake(c);
            // Waking may have switched the component or object, so the flags are read afresh.
            if (c._enabled && _activeInHierarchy && !c._on) _world.TurnOn(c);
        }
    }
    return c;
}

}  // namespace host
