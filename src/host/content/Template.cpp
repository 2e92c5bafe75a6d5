/*
 * Answers questions about a template's content from its description, without spawning it into a
 * world. Predicates take a live Component, so they are tried on the prototype of a described type;
 * they can judge the type, not the authored values. A template without data yields an empty
 * result, zero or nullptr.
 */
#include "host/content/Template.h"

#include "host/content/FieldValues.h"
#include "host/content/Prototypes.h"
#include "host/content/TemplateData.h"

namespace host {

namespace {
// Path and Name return references, so the fallback has to outlive the call.
const std::string kEmpty;
}

const std::string& Template::Path() const { return _data ? _data->path : kEmpty; }

const std::string& Template::Name() const { return _data ? _data->root.name : kEmpty; }

namespace {

// The first component of the tree, the root first, then the children depth first.
template <class Matches>
const ComponentDesc* FindComponent(const ObjectDesc& o, const Matches& matches) {
    for (const ComponentDesc& c : o.components) {
        if (matches(c)) return &c;
    }
    for (const ObjectDesc& child : o.children) {
        if (const ComponentDesc* found = FindComponent(child, matches)) return found;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<void> Template::AuthoredRecord(const TypeInfo& type, std::string_view field, const StructInfo& record) const {
    // Types are compared exactly, so a derived component does not count, and the search stops at
    // the first hit even if that one lacks the field.
    const ComponentDesc* c = _data ? FindComponent(_data->root, [&](const ComponentDesc& d) { return d.type == &type; }) : nullptr;
    if (!c) return nullptr;
    for (const FieldAssignment& a : c->fields) {
        const ValueType& v = a.field->Type();
        // Hands out the template's own record, not a copy, so changes to it show in the template.
        if (a.field->Name() == field && v.kind == FieldKind::Record && &v.structType() == &record) return a.value.front().shared;
    }
    return nullptr;
}

int Template::CountComponents(bool (*matches)(const Component&)) const {
    int count = 0;
    if (!_data) return count;
    const auto visit = [&](const auto& self, const ObjectDesc& o) -> void {
        for (const ComponentDesc& c : o.components) {
            const Component* prototype = Prototypes::Of(*c.type);
            // Adds 1 for a match and 0 otherwise; a type without a prototype adds 0.
            count += prototype && matches(*prototype);
        }
        for (const ObjectDesc& child : o.children) self(self, child);
    };
    visit(visit, _data->root);
    return count;
}

std::vector<std::string> Template::ChildrenWithout(bool (*matches)(const Component&)) const {
    std::vector<std::string> names;
    if (!_data) return names;
    for (const ObjectDesc& child : _data->root.children) {
        bool carries = false;
        // Looks at the child's own components; a match deeper down does not count.
        for (const ComponentDesc& c : child.components) {
            const Component* prototype = Prototypes::Of(*c.type);
            carries = carries || (prototype && matches(*prototype));
        }
        if (!carries) names.push_back(child.name);
    }
    return names;
}

Component* Template::AuthoredComponent(bool (*matches)(const Component&)) const {
    const ComponentDesc* c = _data ? FindComponent(_data->root, [&](const ComponentDesc& d) {
        const Component* prototype = Prototypes::Of(*d.type);
        return prototype && matches(*prototype);
    })
                                   : nullptr;
    if (!c) return nullptr;
    std::unique_ptr<Component> made = c->type->Create();
    // References are written as nullptr, since no objects are built for them to name.
    FieldValues::WriteAll(c->fields, made.get(), [](const RefTarget&) -> Object* { return nullptr; });
    // Ownership passes to the caller.
    return made.release();
}

}  // namespace host
