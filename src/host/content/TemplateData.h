#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/TypeInfo.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace host {

struct FieldValue;

/// What a reference names inside a description: an object by its pre-order index in the
/// description's tree, and on it the object itself, its transform or one of its components.
struct RefTarget {
    static constexpr int kObject = -1;
    static constexpr int kTransform = -2;

    int object = -1;  // -1: nothing (or `external`)
    int component = kObject;
    /// A target outside the description (cloning a live object that refers outside itself).
    Ref<Object> external;
    /// While loading: the authored path, resolved once the whole file is read.
    std::string path;
    std::string jsonPath;
    int owner = -1;
};

/// One field set to a value.
struct FieldAssignment {
    const FieldInfo* field = nullptr;
    std::vector<FieldValue> value;  // exactly one element (a vector keeps the type recursive)
};

/// An authored value in memory, shaped by the ValueType it is written through.
struct FieldValue {
    bool b = false;
    int i = 0;  // Int, Enum; LayerMask bits
    float f = 0;
    std::string s;
    float v[4] = {0, 0, 0, 0};  // Vector2/Vector3/Color channels, Quaternion x y z w
    RefTarget ref;
    Template tmpl;
    std::shared_ptr<void> shared;         // Record
    std::vector<FieldValue> items;        // List
    std::vector<FieldAssignment> fields;  // Struct
};

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldAssignment> fields;
    /// Where the file being read authors it (the placing object for a template's component).
    std::string jsonPath;
};

/// One object of a scene or template with its components and children.
struct ObjectDesc {
    std::string name = "GameObject";
    std::string id;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
};

struct TemplateData {
    std::string path;
    ObjectDesc root;
    int objectCount = 1;
    /// Levels of objects from the root down (1: no children), counted through placed templates.
    int depth = 1;
};

}  // namespace host
