#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/core/Object.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace host {

class Component;
class GameObject;

/// Placement of a game object: local position, rotation and scale relative to the parent, and
/// the ordered children. World values are derived through the parent chain.
class Transform final : public Object {
public:
    GameObject& GetGameObject() const { return _gameObject; }

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);

    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    /// SetPosition and SetRotation in one write: the children are touched once, not twice.
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// World rotation as Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    /// Product of the scales up the chain (exact when no parent is both rotated and non-uniformly scaled).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    /// Turns the object so its forward is `forward` (up: world up).
    void SetForward(const Vector3& forward);
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3::Up());
    void Translate(const Vector3& delta) { SetPosition(Position() + delta); }
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(Rotation()) * world; }

    Transform* Parent() const { return _parent; }
    Transform& Root();
    /// Re-parents (nullptr: to the scene root). With keepWorld the world placement is kept,
    /// otherwise the local values are. Cycles are refused.
    void SetParent(Transform* parent, bool keepWorld = true);
    /// Detaches from the parent, keeping the world placement.
    void Detach() { SetParent(nullptr, true); }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    /// Direct child by name, or a path "a/b/c" of names below this transform.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const Transform& ancestor) const;

    /// Changes whenever the world pose of this transform changes, also through an ancestor.
    std::uint32_t Version() const { return _version; }
    /// While watched (physics components call these in pairs), a change of this transform's world
    /// pose or its object's layer lists it in World::TakeMovedTransforms, so the watcher syncs
    /// only what moved. `first` marks watchers the syncing module takes before the others.
    struct Watcher {
        Component* component;
        bool first;
    };
    void AddWatcher(Component& watcher, bool first);
    void RemoveWatcher(Component& watcher) {
        std::erase_if(_watchers, [&](const Watcher& w) { return w.component == &watcher; });
    }
    const std::vector<Watcher>& Watchers() const { return _watchers; }

private:
    friend class GameObject;
    friend class World;
    explicit Transform(GameObject& owner);
    void Touch();
    // Flags this object and its ancestors as holding a watched transform.
    void MarkWatched();
    void ListMoved();

    GameObject& _gameObject;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint32_t _version = 0;
    std::vector<Watcher> _watchers;
    // Place in the world's moved list, -1 while not listed.
    std::int32_t _movedSlot = -1;
};

}  // namespace host
