#pragma once

#include "host/content/Template.h"
#include "host/core/GameObject.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace host {

class World;

/// Spawns a template at a world position and rotation (its authored scale kept). Every field is
/// set and every reference inside the clone points at the clone's own objects before the
/// clone's Awake and OnEnable run, which happens before this returns. nullptr for an empty
/// template. The world is World::Active() unless given.
GameObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation);
GameObject* Instantiate(World& world, const Template& source, const Vector3& position, const Quaternion& rotation);
/// Spawns a template under `parent` (nullptr: as a scene root), its authored placement taken as
/// local to the parent.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(World& world, const Template& source, Transform* parent = nullptr);
/// Clones a live object with its children: authored field values and host state (placement,
/// active and enabled flags, host components' declared fields) are copied; every other member
/// of a component starts as in a fresh instance. References into the original point at the
/// clone's counterparts; references elsewhere are kept.
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation);
/// Clones under `parent` (nullptr: as a scene root), keeping the original's local placement.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

/// The first T on the spawned root (nullptr when the template is empty or has none).
template <class T>
T* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation) {
    GameObject* o = Instantiate(source, position, rotation);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace host
