/*
 * Stores each placement relative to its parent and works out world values on demand by recursing
 * up the parent chain, so nothing in world space is cached and a read costs one walk per value.
 * World setters convert through the parent into local values. Pose writes end in Touch, which
 * bumps the version of the whole subtree and puts watched transforms on the world's moved list.
 * SetParent relinks the tree and must keep the child lists, the watched flags and the object's
 * active state in step.
 */
#include "host/core/Transform.h"

#include <algorithm>

#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace host {

Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    Touch();
}

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalizing here keeps products of many rotations, as Rotate builds them, from drifting off
    // unit length.
    _localRotation = rotation.Normalized();
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (_parent) {
        _localPosition = _parent->InverseTransformPoint(position);
        _localRotation = (Quaternion::Inverse(_parent->Rotation()) * rotation).Normalized();
    } else {
        _localPosition = position;
        _localRotation = rotation.Normalized();
    }
    Touch();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    Touch();
}

Vector3 Transform::LossyScale() const {
    // Multiplied per axis: a parent scale of (2, 1, 1) and a local scale of (3, 1, 1) give (6, 1,
    // 1).
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    const Vector3 d = worldPoint - Position();
    // A point at this very position gives no direction, so the rotation is left as it is.
    if (d.SqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, up));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. With position (10, 0,
// 0), no rotation and scale 2, world x 14 becomes local x 2. An axis with zero scale yields 0
// instead of dividing by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 s = LossyScale();
    const Vector3 r = Quaternion::Inverse(Rotation()) * (world - Position());
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return Vector3(div(r.x, s.x), div(r.y, s.y), div(r.z, s.z));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// The walk starts at this transform itself, so a transform counts as a child of itself; SetParent
// relies on that to refuse itself as parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) return;
    // World values must be read before the link changes, since they are derived through the old
    // parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        // A watched subtree brings its flag along, so that every ancestor of a flagged object
        // stays flagged.
        if (_gameObject._watchedBelow) parent->MarkWatched();
    }
    if (keepWorld) {
        if (parent) {
            _localPosition = parent->InverseTransformPoint(position);
            _localRotation = (Quaternion::Inverse(parent->Rotation()) * rotation).Normalized();
            const Vector3 ps = parent->LossyScale();
            auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
            // World scale 6 under a parent scale of 2 stores 3; under a parent scale of 0 it
            // stores 0, and the world scale is not kept.
            _localScale = Vector3(div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z));
        } else {
            _localPosition = position;
            _localRotation = rotation;
            _localScale = scale;
        }
    }
    Touch();
    GameObject& self = _gameObject;
    // Runs last, once links and pose are final. A root has no parent to switch it off, so it
    // passes true.
    self.Activate(parent == nullptr || parent->GetGameObject().ActiveInHierarchy());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

// Takes one path segment per round: "a/b" matches "a" among the children, then "b" below it. The
// first child of a given name wins, with no return to a later namesake. An empty path gives
// nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : at->_children) {
            if (c->_gameObject.Name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    const int last = static_cast<int>(s.size());
    // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C. Negative or
    // too large values mean the end.
    const int at = index < 0 || index > last ? last : index;
    s.insert(s.begin() + at, this);
}

void Transform::AddWatcher(Component& watcher, bool first) {
    _watchers.push_back({&watcher, first});
    MarkWatched();
}

void Transform::MarkWatched() {
    // Stops at the first flagged object, because its ancestors are flagged already.
    for (Transform* t = this; t && !t->_gameObject._watchedBelow; t = t->_parent) t->_gameObject._watchedBelow = true;
}

void Transform::Touch() {
    ++_version;
    if (!_watchers.empty()) ListMoved();
    for (Transform* c : _children) c->Touch();
}

void Transform::ListMoved() {
    // A slot of 0 or more means already listed, so several moves add one entry.
    if (_movedSlot >= 0) return;
    auto& moved = _gameObject.GetWorld()._movedTransforms;
    _movedSlot = static_cast<std::int32_t>(moved.size());
    moved.push_back(this);
}

}  // namespace host
