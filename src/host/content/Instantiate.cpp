/*
 * Spawns copies of templates and live objects on top of ObjectBuilder. Template overloads without
 * a world pick one and forward to those taking a World, where an empty template is turned into
 * nullptr; the cloning overloads capture the original into a temporary TemplateData and build from
 * it in the original's world.
 */
#include "host/content/Instantiate.h"

#include "host/content/ObjectBuilder.h"
#include "host/core/World.h"

namespace host {

GameObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation) {
    World* world = World::Active();
    return world ? Instantiate(*world, source, position, rotation) : nullptr;
}

GameObject* Instantiate(World& world, const Template& source, const Vector3& position, const Quaternion& rotation) {
    if (!source) return nullptr;
    return ObjectBuilder::Build(world, source.Data()->root, position, rotation);
}

GameObject* Instantiate(const Template& source, Transform* parent) {
    // A parent's world takes precedence over the active one, so parent and child share a world.
    World* world = parent ? &parent->GetGameObject().GetWorld() : World::Active();
    return world ? Instantiate(*world, source, parent) : nullptr;
}

GameObject* Instantiate(World& world, const Template& source, Transform* parent) {
    if (!source) return nullptr;
    return ObjectBuilder::Build(world, {&source.Data()->root}, parent).front();
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation) {
    // Build reads the description through pointers, so `data` has to stay alive until it returns.
    const TemplateData data = ObjectBuilder::Capture(original);
    return *ObjectBuilder::Build(original.GetWorld(), data.root, position, rotation);
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    const TemplateData data = ObjectBuilder::Capture(original);
    return *ObjectBuilder::Build(original.GetWorld(), {&data.root}, parent).front();
}

}  // namespace host
