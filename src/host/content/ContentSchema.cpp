/*
 * Builds a JSON Schema for the content files out of the registered types and returns it as
 * indented text. Schema() runs one SchemaWriter, which writes the fixed shapes by hand and derives
 * the shapes of components and structs from their field descriptions. For each field, a schema of
 * its type is paired with a default value read from a prototype or a freshly created object. The
 * parts meet in one table of named definitions and refer to each other by name, so they may be
 * added in any order. The table is copied into the result last, so every definition has to be in
 * it by then.
 */
#include "host/content/ContentSchema.h"

#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "host/content/FieldValues.h"
#include "host/content/Prototypes.h"
#include "host/physics/LayerRules.h"
#include "host/math/Math.h"

namespace host {

using Json = nlohmann::ordered_json;

namespace {

// Shortest text that reads back as the same float, so 0.1f shows as 0.1.
double Shortest(float f) {
    // The shortest form of a float fits easily in 32 characters. Widening 0.1f straight to double
    // would print 0.10000000149011612, hence the detour through text.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    if (ec != std::errc()) return f;
    return std::stod(std::string(buffer, end));
}

Json Numbers(std::initializer_list<float> values) {
    Json a = Json::array();
    for (float v : values) a.push_back(Shortest(v));
    return a;
}

// Writes a field's value in the shape a content file would use, so that it can stand as the
// "default" beside that field's schema. Structs and lists recurse, taking the type of each part
// from the field or element description.
Json ToJson(const ValueType& type, const FieldValue& v) {
    switch (type.kind) {
        case FieldKind::Bool: return v.b;
        case FieldKind::Int: return v.i;
        case FieldKind::Float: return Shortest(v.f);
        case FieldKind::String: return v.s;
        case FieldKind::Enum: {
            // An enum value without a name falls back to its number.
            const std::string* name = type.enumInfo().NameOf(v.i);
            return name ? Json(*name) : Json(v.i);
        }
        case FieldKind::Vector2: return Numbers({v.v[0], v.v[1]});
        case FieldKind::Vector3: return Numbers({v.v[0], v.v[1], v.v[2]});
        case FieldKind::Quaternion: {
            // The four quaternion components become three Euler angles, matching the "euler"
            // definition that ValueSchema gives for this kind.
            const Vector3 e = Quaternion(v.v[0], v.v[1], v.v[2], v.v[3]).EulerAngles();
            return Numbers({e.x, e.y, e.z});
        }
        case FieldKind::Color: return Numbers({v.v[0], v.v[1], v.v[2], v.v[3]});
        // The cast shows the mask as an unsigned number: a stored -1 (all bits set) is written as
        // 4294967295.
        case FieldKind::LayerMask: return static_cast<std::uint32_t>(v.i);
        case FieldKind::GameObjectRef:
        case FieldKind::TransformRef:
        // References to objects, and records below, are written as null whatever they hold.
        case FieldKind::ComponentRef: return nullptr;
        case FieldKind::Template: return v.tmpl ? Json(v.tmpl.Path()) : Json(nullptr);
        case FieldKind::Record: return nullptr;
        case FieldKind::Struct: {
            Json o = Json::object();
            // Each entry keeps its value in a container, and front() needs that container to be
            // non-empty.
            for (const auto& a : v.fields) o[a.field->Name()] = ToJson(a.field->Type(), a.value.front());
            return o;
        }
        case FieldKind::List: {
            Json a = Json::array();
            for (const auto& item : v.items) a.push_back(ToJson(*type.element, item));
            return a;
        }
    }
    return nullptr;
}

Json Ref(const std::string& def) { return Json{{"$ref", "#/$defs/" + def}}; }

// Collects definitions in _defs while it walks the registered types.
class SchemaWriter {
public:
    Json Write() {
        Json root;
        root["$schema"] = "https://json-schema.org/draft/2020-12/schema";
        root["title"] = "Rotwave content";
        root["description"] = "game.json, a scene, a template (one object) or a record.";
        root["anyOf"] = Json::array({Ref("game"), Ref("scene"), Ref("object"), Ref("record")});
        Json layerNames = Json::object();
        // The keys are layer numbers as text ("0", "1", ...). Since the definition below forbids
        // additional properties, a key outside this set is rejected.
        for (int i = 0; i < LayerRules::kCount; ++i) layerNames[std::to_string(i)] = {{"type", "string"}, {"minLength", 1}};
        _defs["game"] = {
            {"type", "object"},
            {"description", "The scene list in scene-number order, the layers' names and the layer pairs that never touch."},
            {"properties",
             {{"scenes", {{"type", "array"}, {"items", {{"type", "string"}}}}},
              {"layers", {{"type", "object"}, {"properties", layerNames}, {"additionalProperties", false}}},
              {"ignore",
               {{"type", "array"},
                {"items", {{"type", "array"}, {"items", Ref("layer")}, {"minItems", 2}, {"maxItems", 2}}},
                {"description", "Pairs of layers whose colliders never touch."}}}}},
            {"required", {"scenes"}},
            {"additionalProperties", false}};
        _defs["scene"] = {{"type", "object"},
                          {"properties", {{"name", {{"type", "string"}, {"minLength", 1}}},
                                          {"objects", {{"type", "array"}, {"items", Ref("object")}}}}},
                          {"required", {"objects"}},
                          {"additionalProperties", false}};
        _defs["vector2"] = Vector(2, 2, "[x, y]");
        _defs["vector3"] = Vector(3, 3, "[x, y, z]");
        _defs["euler"] = Vector(3, 3, "Rotation as Euler angles in degrees [x, y, z].");
        _defs["color"] = Vector(3, 4, "[r, g, b] or [r, g, b, a], channels from 0 to 1.");
        _defs["layer"] = {{"anyOf", Json::array({Json{{"type", "integer"}, {"minimum", 0}, {"maximum", 31}},
                                                 Json{{"type", "string"}, {"minLength", 1}}})},
                          {"description", "A layer by number (0-31) or by its name in game.json."}};
        // The limits cover both readings of a 32-bit mask, signed and unsigned, so all layers may
        // be written as -1 or as 4294967295. The upper limit does not fit a 32-bit int, hence the
        // 64-bit constants.
        _defs["layerMask"] = {{"anyOf", Json::array({Json{{"type", "integer"}, {"minimum", std::int64_t{-2147483648LL}},
                                                          {"maximum", std::int64_t{4294967295LL}}},
                                                     Json{{"type", "array"}, {"items", Ref("layer")}}})},
                              {"description", "Layers as a bit mask or a list of layers."}};
        _defs["reference"] = {{"type", {"string", "null"}},
                              {"description", "\"/Root/Child\", \"Child\", \"../Sibling\", \"#id\" or null."}};
        _defs["templatePath"] = {{"type", {"string", "null"}}, {"description", "A template file relative to the content folder."}};
        // This refers to "component", which is only defined further down; references are resolved
        // by name, so that is fine.
        _defs["object"] = ObjectDef();

        Json components = Json::array();
        for (const TypeInfo* t : TypeRegistry::All()) {
            Component* proto = Prototypes::Of(*t);
            // A type without a prototype gets no definition and is left out of the "component"
            // choices.
            if (!proto) continue;
            const std::string def = "component." + t->Name();
            Json props;
            props["type"] = {{"const", t->Name()}};
            props["enabled"] = {{"type", "boolean"}, {"default", true}};
            props["object"] = {{"type", "string"},
                               {"description", "On a placed template: the part (\"Child/Grandchild\") whose component this overrides."}};
            // Fields are added after "type", "enabled" and "object", so a field with one of these
            // names would replace that entry.
            AddFields(props, *t, static_cast<const void*>(proto));
            _defs[def] = {{"type", "object"}, {"properties", props}, {"required", {"type"}}, {"additionalProperties", false}};
            components.push_back(Ref(def));
        }
        _defs["component"] = {{"anyOf", components}};

        // Record types reached through fields, plus those registered on their own.
        for (const StructInfo* s : TypeRegistry::AllStructs()) StructDef(*s);
        Json records = Json::array();
        for (const StructInfo* s : TypeRegistry::AllStructs()) {
            // This is a copy, so requiring "type" here leaves the "struct." definition used for
            // inline values as it was. It relies on the loop above having defined every struct.
            Json file = _defs["struct." + s->Name()];
            file["properties"]["type"] = {{"const", s->Name()}};
            file["required"] = {"type"};
            _defs["record." + s->Name()] = file;
            records.push_back(Ref("record." + s->Name()));
        }
        _defs["record"] = {{"anyOf", records}};
        root["$defs"] = _defs;
        return root;
    }

private:
    static Json Vector(int minItems, int maxItems, const char* description) {
        return {{"type", "array"},
                {"items", {{"type", "number"}}},
                {"minItems", minItems},
                {"maxItems", maxItems},
                {"description", description}};
    }

    Json ObjectDef() {
        Json props;
        props["name"] = {{"type", "string"}};
        props["id"] = {{"type", "string"}, {"description", "Names the object for \"#id\" references."}};
        props["tag"] = {{"type", "string"}, {"default", "Untagged"}};
        props["layer"] = {{"$ref", "#/$defs/layer"}, {"default", 0}};
        props["active"] = {{"type", "boolean"}, {"default", true}};
        props["position"] = Ref("vector3");
        props["rotation"] = Ref("euler");
        props["scale"] = Ref("vector3");
        props["template"] = {{"type", "string"}, {"description", "Places this template; the other keys override its root."}};
        props["components"] = {{"type", "array"}, {"items", Ref("component")}};
        props["children"] = {{"type", "array"}, {"items", Ref("object")}};
        return {{"type", "object"}, {"properties", props}, {"additionalProperties", false}};
    }

    // Defines a struct once; later calls return at once. The entry is made before its fields are
    // visited: if a record has a field of its own record type, the inner call finds the
    // placeholder and stops, and the field simply refers to the name.
    void StructDef(const StructInfo& s) {
        const std::string def = "struct." + s.Name();
        if (_defs.contains(def)) return;
        _defs[def] = Json::object();  // placeholder against recursion
        std::shared_ptr<void> fresh = s.Create();
        // Starts as an object because a struct may have no fields, and an untouched Json would be
        // written as null.
        Json props = Json::object();
        AddFields(props, s, fresh.get());
        // Looked up again rather than through a reference kept from above: AddFields may add
        // definitions, and ordered_json stores members in a vector, so growth can move them.
        _defs[def] = {{"type", "object"}, {"properties", props}, {"additionalProperties", false}};
    }

    // Adds one property per field. `fresh` must point to an object of the type that `set`
    // describes, since field addresses are taken from it.
    void AddFields(Json& props, const FieldSet& set, const void* fresh) {
        // Object references are captured as empty targets; ToJson writes them as null anyway.
        const FieldValues::Capture none = [](host::Object*) { return RefTarget{}; };
        for (const FieldInfo& f : set.Fields()) {
            Json p = ValueSchema(f.Type(), f);
            if (!f.Help().empty()) p["description"] = f.Help();
            // A stated default wins over the value found in the fresh object.
            const void* source = f.StatedDefault() ? f.StatedDefault() : f.Address(fresh);
            // For a field whose schema is a "$ref", the description and default sit beside it,
            // which this draft of JSON Schema allows.
            p["default"] = ToJson(f.Type(), FieldValues::Read(f.Type(), source, none));
            props[f.Name()] = p;
        }
    }

    // `type` is passed apart from `f` because lists recurse with their element type but the same
    // field. A range on a list of numbers therefore limits each item, not the array.
    Json ValueSchema(const ValueType& type, const FieldInfo& f) {
        switch (type.kind) {
            case FieldKind::Bool: return {{"type", "boolean"}};
            case FieldKind::Int:
            case FieldKind::Float: {
                Json j{{"type", type.kind == FieldKind::Int ? "integer" : "number"}};
                if (f.HasRange() && type.kind == FieldKind::Int) {
                    // Rounds inwards so that both limits are whole numbers within the range: 0.5
                    // to 3.7 becomes 1 to 3.
                    j["minimum"] = static_cast<long long>(std::ceil(f.Range().min));
                    j["maximum"] = static_cast<long long>(std::floor(f.Range().max));
                } else if (f.HasRange()) {
                    j["minimum"] = f.Range().min;
                    j["maximum"] = f.Range().max;
                }
                return j;
            }
            case FieldKind::String: return {{"type", "string"}};
            case FieldKind::Enum: {
                const EnumInfo& e = type.enumInfo();
                const std::string def = "enum." + e.Name();
                // Enums are defined on first use and shared by later fields of the same type.
                if (!_defs.contains(def)) {
                    Json names = Json::array();
                    for (const auto& [n, v] : e.Values()) names.push_back(n);
                    _defs[def] = {{"enum", names}};
                }
                return Ref(def);
            }
            case FieldKind::Vector2: return Ref("vector2");
            case FieldKind::Vector3: return Ref("vector3");
            case FieldKind::Quaternion: return Ref("euler");
            case FieldKind::Color: return Ref("color");
            case FieldKind::LayerMask: return Ref("layerMask");
            case FieldKind::GameObjectRef:
            case FieldKind::TransformRef:
            case FieldKind::ComponentRef: return Ref("reference");
            case FieldKind::Template: return Ref("templatePath");
            case FieldKind::Struct:
                StructDef(type.structType());
                return Ref("struct." + type.structType().Name());
            case FieldKind::Record:
                StructDef(type.structType());
                // A record may be given as a path, as null, or inline as an object of its struct.
                return {{"anyOf", Json::array({Json{{"type", {"string", "null"}}}, Ref("struct." + type.structType().Name())})}};
            case FieldKind::List: return {{"type", "array"}, {"items", ValueSchema(*type.element, f)}};
        }
        return Json::object();
    }

    // Definitions by name. The prefixes "component.", "struct.", "record." and "enum." keep types
    // of the same name in different groups apart.
    Json _defs = Json::object();
};

}  // namespace

// Each call starts with a new writer and so an empty table. dump() throws if a name or help text
// is not valid UTF-8.
std::string Schema() { return SchemaWriter().Write().dump(2); }

}  // namespace host
