/*
 * Turns descriptions into live object trees and live trees back into descriptions. Building takes
 * two passes inside one world batch: Create makes the objects and records them in `made`, then
 * ApplyFields writes the component fields, once the objects that references may name exist.
 * Capture runs the other way, first numbering the tree, then reading fields. Both directions
 * number objects in pre-order, and references depend on those numbers matching.
 */
#include "host/content/ObjectBuilder.h"

#include <unordered_map>

#include "host/content/FieldValues.h"
#include "host/core/World.h"

namespace host {
namespace {

struct Made {
    GameObject* object;
    const ObjectDesc* desc;
};

// Records an object before descending, so its index in `made` is its pre-order number: a root with
// children A and B, where A has child C, gives root 0, A 1, C 2, B 3. `made` keeps the address of
// `desc`, which must stay put until ApplyFields is done.
void Create(World& world, const ObjectDesc& desc, Transform* parent, std::vector<Made>& made) {
    GameObject& o = world.CreateGameObject(desc.name, parent);
    o.SetTag(desc.tag);
    o.SetLayer(desc.layer);
    Transform& t = o.GetTransform();
    t.SetLocalPosition(desc.position);
    t.SetLocalRotation(desc.rotation);
    t.SetLocalScale(desc.scale);
    made.push_back({&o, &desc});
    for (const auto& c : desc.components) {
        Component& added = o.AddComponent(*c.type);
        if (!c.enabled) added.SetEnabled(false);
    }
    for (const auto& child : desc.children) Create(world, child, &t, made);
    // Deactivated last, so children are created under an active parent like everywhere else.
    if (!desc.active) o.SetActive(false);
}

void ApplyFields(const std::vector<Made>& made) {
    const FieldValues::Resolve resolve = [&](const RefTarget& ref) -> Object* {
        if (ref.object < 0) return ref.external.Get();
        // Numbers past the end resolve to nullptr: with four objects made, 3 is the last valid
        // one.
        if (ref.object >= static_cast<int>(made.size())) return nullptr;
        GameObject& g = *made[static_cast<std::size_t>(ref.object)].object;
        // The two markers share the `component` member with real indices, so they are tested
        // before the range check.
        if (ref.component == RefTarget::kObject) return &g;
        if (ref.component == RefTarget::kTransform) return &g.GetTransform();
        const auto& components = g.Components();
        if (ref.component < 0 || ref.component >= static_cast<int>(components.size())) return nullptr;
        return components[static_cast<std::size_t>(ref.component)].get();
    };
    for (const auto& m : made) {
        const auto& components = m.object->Components();
        for (std::size_t i = 0; i < m.desc->components.size(); ++i) {
            // Descriptions and components are paired by position, so this relies on the order in
            // which Create added them.
            Component* c = components[i].get();
            FieldValues::WriteAll(m.desc->components[i].fields, static_cast<void*>(c), resolve);
        }
    }
}

void CaptureTree(const GameObject& o, ObjectDesc& desc, std::vector<const GameObject*>& order) {
    order.push_back(&o);
    desc.name = o.Name();
    desc.tag = o.Tag();
    desc.layer = o.Layer();
    desc.active = o.ActiveSelf();
    const Transform& t = o.GetTransform();
    desc.position = t.LocalPosition();
    desc.rotation = t.LocalRotation();
    desc.scale = t.LocalScale();
    for (const Transform* child : t.Children()) {
        desc.children.emplace_back();
        CaptureTree(child->GetGameObject(), desc.children.back(), order);
    }
}

}  // namespace

std::vector<GameObject*> ObjectBuilder::Build(World& world, const std::vector<const ObjectDesc*>& roots, Transform* parent) {
    std::vector<GameObject*> rootObjects;
    std::vector<Made> made;
    world.BeginBatch();
    for (const ObjectDesc* root : roots) {
        rootObjects.push_back(nullptr);
        // Roots share one numbering. After a first tree of three objects the second root sits at
        // made[3].
        const std::size_t first = made.size();
        Create(world, *root, parent, made);
        rootObjects.back() = made[first].object;
    }
    ApplyFields(made);
    world.EndBatch();
    return rootObjects;
}

GameObject* ObjectBuilder::Build(World& world, const ObjectDesc& root, const Vector3& position, const Quaternion& rotation) {
    std::vector<Made> made;
    world.BeginBatch();
    Create(world, root, nullptr, made);
    GameObject* o = made.front().object;
    // The root has no parent here, so its local placement is its world placement. The authored
    // position and rotation are replaced; the scale stays.
    o->GetTransform().SetLocalPosition(position);
    o->GetTransform().SetLocalRotation(rotation);
    ApplyFields(made);
    world.EndBatch();
    return o;
}

TemplateData ObjectBuilder::Capture(const GameObject& original) {
    TemplateData data;
    std::vector<const GameObject*> order;
    CaptureTree(original, data.root, order);
    data.objectCount = static_cast<int>(order.size());

    // Filled for the whole tree before any field is read, because a field on the first object may
    // refer to the last.
    std::unordered_map<const Object*, RefTarget> inside;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int index = static_cast<int>(i);
        inside[order[i]] = RefTarget{index, RefTarget::kObject, {}, {}, {}, -1};
        inside[&order[i]->GetTransform()] = RefTarget{index, RefTarget::kTransform, {}, {}, {}, -1};
        const auto& components = order[i]->Components();
        for (std::size_t k = 0; k < components.size(); ++k) {
            inside[components[k].get()] = RefTarget{index, static_cast<int>(k), {}, {}, {}, -1};
        }
    }
    const FieldValues::Capture capture = [&](Object* target) {
        RefTarget ref;
        if (!target) return ref;
        auto it = inside.find(target);
        if (it != inside.end()) return it->second;
        ref.external = Ref<Object>(target);
        return ref;
    };

    // Walk the descriptions in the same pre-order as `order`.
    std::vector<ObjectDesc*> descs;
    std::vector<ObjectDesc*> stack{&data.root};
    while (!stack.empty()) {
        ObjectDesc* d = stack.back();
        stack.pop_back();
        descs.push_back(d);
        // Children go on in reverse so the first is popped first. For a root with children A and
        // B, where A has child C, the pops run root, A, C, B, which makes descs[i] the description
        // of order[i].
        for (auto it = d->children.rbegin(); it != d->children.rend(); ++it) stack.push_back(&*it);
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (const auto& c : order[i]->Components()) {
            ComponentDesc cd;
            cd.type = &c->Type();
            cd.enabled = c->Enabled();
            cd.fields = FieldValues::ReadAll(*cd.type, static_cast<const void*>(static_cast<const Component*>(c.get())), capture);
            descs[i]->components.push_back(std::move(cd));
        }
    }
    return data;
}

}  // namespace host
