#pragma once

#include <vector>

#include "host/content/TemplateData.h"

namespace host {

class World;
class GameObject;
class Transform;

/// Creates objects from descriptions and describes live objects, the two halves of loading
/// scenes, spawning templates and cloning.
class ObjectBuilder {
public:
    /// Creates the trees of `roots` under `parent` (nullptr: scene roots) inside one batch:
    /// every field, including references between the new objects (numbered in pre-order across
    /// `roots`), is set before the first Awake. Returns the new root objects.
    static std::vector<GameObject*> Build(World& world, const std::vector<const ObjectDesc*>& roots, Transform* parent);
    /// As Build for one tree, then places its root at `position` / `rotation` (world space)
    /// before anything wakes.
    static GameObject* Build(World& world, const ObjectDesc& root, const Vector3& position, const Quaternion& rotation);
    /// Describes `original` and its children as a template would: names, tags, layers, active
    /// and enabled flags, local placement and every declared field. References to objects inside
    /// the tree become references to the clone's counterparts; others keep their target.
    static TemplateData Capture(const GameObject& original);
};

}  // namespace host
