/*
 * Reads a folder of JSON content into scene, template and record descriptions and collects the
 * errors found on the way. LoadGame takes the scene list and layers from game.json and should run
 * before other loads, as files are checked against both while they are read and are then cached.
 * Load reads a file once through a FileReader, which loads the files it refers to, numbers objects
 * depth first, resolves references against that numbering and then runs the types' content rules.
 * The public loaders gather the errors of a file and its dependencies and hold the result back
 * when there are some.
 */
#include "host/content/ContentLibrary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "host/content/ContentCheck.h"
#include "host/content/FieldValues.h"
#include "host/content/Prototypes.h"
#include "host/content/TemplateData.h"
#include "host/json/JsonCheck.h"
#include "host/physics/LayerRules.h"

namespace host {

using Json = nlohmann::ordered_json;

SceneData::~SceneData() = default;

namespace {

// The limit counts the objects that placed templates bring in, not just those written in the file;
// ReadObject tests it before it copies a template.
constexpr int kMaxObjectsPerFile = 100'000;

std::string Child(const std::string& jsonPath, std::string_view key) {
    // JSON Pointer uses "~" and "/" as its own signs, so a key with either is escaped: "a/b~c"
    // becomes "a~1b~0c". Without this an error would point at a key "b~c" inside "a".
    std::string escaped;
    for (char ch : key) {
        if (ch == '~') {
            escaped += "~0";
        } else if (ch == '/') {
            escaped += "~1";
        } else {
            escaped += ch;
        }
    }
    return jsonPath + "/" + escaped;
}

std::string Child(const std::string& jsonPath, std::size_t index) { return jsonPath + "/" + std::to_string(index); }

std::string Quote(std::string_view s) { return Json(std::string(s)).dump(); }

// How a wrong value reads in an error: short scalars as written, containers by their kind.
std::string Got(const Json& j) {
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    std::string text = j.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// A layer written as a number (0-31) or by a name of game.json; "" when good, else the error.
std::string ReadLayer(const Json& j, const LayerRules& layers, int& out) {
    if (j.is_number_integer()) {
        // The parser stores a number without a minus sign as unsigned, and one past the signed
        // range would turn negative if read as int64. Both forms are therefore tested in their own
        // type before the narrowing to int.
        if (j.is_number_unsigned() ? j.get<std::uint64_t>() <= 31 : j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() <= 31) {
            out = j.get<int>();
            return {};
        }
        return Got(j) + " is not a layer (0-31)";
    }
    if (j.is_string()) {
        // A negative result means that no layer has the name, and out holds it then, so callers
        // may use out only when the returned text is empty.
        out = layers.Find(j.get<std::string>());
        if (out >= 0) return {};
        return "unknown layer " + Quote(j.get<std::string>()) + " (game.json's \"layers\" does not name it)";
    }
    return "expected a layer number (0-31) or name, got " + Got(j);
}

// The result is the key of the file cache and the entry on the loading stack, so two spellings of
// a path must come out alike: "scenes/./a.json" and "scenes/x/../a.json" both give
// "scenes/a.json". It works on the text alone and doesn't look at the disk.
std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().generic_string(); }

enum class FileKind { Scene, Template, Record };

const char* KindName(FileKind kind) {
    switch (kind) {
        case FileKind::Scene: return "scene";
        case FileKind::Template: return "template";
        case FileKind::Record: return "record";
    }
    return "file";
}

// What is known of one file, kept for the library's life. loading is set while the file is being
// read and loaded once that is done, whether it went well or not; parsed says that the JSON itself
// could be read. Of scene, templ and record at most the one that fits kind is filled, and it may
// be filled although errors is not empty.
struct FileEntry {
    bool loading = false;
    bool loaded = false;
    bool parsed = false;
    FileKind kind = FileKind::Template;
    std::vector<ContentError> errors;
    std::vector<std::string> dependencies;
    std::shared_ptr<SceneData> scene;
    std::shared_ptr<TemplateData> templ;
    std::shared_ptr<void> record;
    const StructInfo* recordType = nullptr;
};

}  // namespace

struct ContentLibrary::Impl {
    std::filesystem::path dir;
    std::vector<std::string> sceneList;
    LayerRules layers;
    // A std::map keeps its elements in place when others are added. FileReader holds a reference
    // to its entry while nested loads insert more, so a container that moves its elements would
    // leave that reference dangling.
    std::map<std::string, FileEntry> files;
    // The files being read right now, outermost first. Refer looks a path up here to find a cycle
    // and to print the chain that led to it.
    std::vector<std::string> loadingStack;

    std::string Display(const std::string& rel) const { return (dir / rel).generic_string(); }

    // Reads and parses `rel`; false with an error when it is missing or not JSON.
    bool ReadJson(const std::string& rel, Json& out, std::vector<ContentError>& errors) const {
        std::ifstream in(dir / rel, std::ios::binary);
        if (!in) {
            errors.push_back({Display(rel), "", "cannot read the file"});
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        // Checked first: the readers below walk values recursively.
        if (auto bad = CheckJsonText(text.str())) {
            errors.push_back({Display(rel), bad->pointer, bad->syntax ? "bad JSON: " + bad->message : bad->message});
            return false;
        }
        try {
            out = Json::parse(text.str());
        } catch (const Json::exception& e) {
            errors.push_back({Display(rel), "", std::string("bad JSON: ") + e.what()});
            return false;
        }
        return true;
    }

    FileEntry& Load(const std::string& rel, FileKind kind);

    // Every error of `rel` and of the files it depends on, each file once; a file's
    // dependencies come first, as their errors may be what the file's own errors follow from.
    void CollectErrors(const std::string& rel, std::set<std::string>& seen, std::vector<ContentError>& out) const {
        // seen may be carried over several calls, as CheckAll does, so a template used by ten
        // scenes is reported once.
        if (!seen.insert(rel).second) return;
        auto it = files.find(rel);
        if (it == files.end()) return;
        for (const auto& dep : it->second.dependencies) CollectErrors(dep, seen, out);
        out.insert(out.end(), it->second.errors.begin(), it->second.errors.end());
    }
};

namespace {

// Flattened view of an object tree in pre-order, for resolving reference paths.
struct Node {
    // Points into the description tree, so the tree must not gain or lose objects while the nodes
    // are in use.
    ObjectDesc* desc;
    int parent;
    std::vector<int> children;
};

/// Reads one file (scene, template or record) into descriptions.
class FileReader {
public:
    FileReader(ContentLibrary::Impl& library, std::string rel, FileEntry& entry)
        : _library(library), _rel(std::move(rel)), _file(library.Display(_rel)), _entry(entry) {}

    // Reads the whole object tree before it resolves a reference, since a reference may name an
    // object further down the file. The required-component check and the content rules come last
    // because both need the flattened nodes, and the rules need resolved references as well. An
    // error in one object doesn't stop the others from being read.
    void ReadScene(const Json& j, SceneData& scene) {
        if (!ExpectObject(j, "")) return;
        for (const auto& [key, value] : j.items()) {
            if (key != "objects" && key != "name") {
                Error(Child("", key), "unknown key " + Quote(key) + " (a scene has \"name\" and \"objects\")");
            }
        }
        // The name players see and reports carry; the file name when not given.
        if (auto name = j.find("name"); name != j.end()) {
            if (name->is_string() && !name->get<std::string>().empty()) {
                scene.name = name->get<std::string>();
            } else {
                Error("/name", "expected a non-empty string, got " + Got(*name));
            }
        }
        auto objects = j.find("objects");
        if (objects == j.end()) {
            Error("", "a scene needs \"objects\"");
            return;
        }
        if (!objects->is_array()) {
            Error("/objects", "expected an array of objects, got " + Got(*objects));
            return;
        }
        scene.roots.resize(objects->size());
        for (std::size_t i = 0; i < objects->size(); ++i) ReadObject((*objects)[i], Child("/objects", i), scene.roots[i], 1);
        std::vector<ObjectDesc*> roots;
        for (auto& r : scene.roots) roots.push_back(&r);
        ResolveAll(roots);
        CheckRequiredComponents();
        RunChecks(false);
    }

    // A placed template's components are reported at the placing object.
    static void PlaceAt(ObjectDesc& desc, const std::string& path) {
        // A component that the placing object overrides gets its own path again in ReadComponent,
        // which runs later.
        for (ComponentDesc& c : desc.components) c.jsonPath = path;
        for (ObjectDesc& child : desc.children) PlaceAt(child, path);
    }

    // The types' content rules, over loose instances of the file's components built from
    // their descriptions. They only read values that loaded cleanly. A template file runs only
    // the rules that ask for it.
    void RunChecks(bool templateFile) {
        // An error in this file may have left a field unread, and a rule would judge its default
        // as if it were authored. Errors that the rules report themselves come after this test, so
        // one failed rule doesn't keep the next from running.
        if (!_entry.errors.empty()) return;
        const auto applies = [templateFile](const TypeInfo::Rule& rule) { return !templateFile || rule.inTemplates; };
        const auto anyRule = [&](const TypeInfo& type) {
            return std::any_of(type.Checks().begin(), type.Checks().end(), applies);
        };
        bool any = false;
        for (const Node& node : _nodes) {
            for (const ComponentDesc& c : node.desc->components) any = any || anyRule(*c.type);
        }
        if (!any) return;
        // built[i][k] stands for component k of node i, the same pair of numbers that a resolved
        // component reference holds. Create may give null, and the null keeps its place so that
        // later positions stay right.
        std::vector<std::vector<std::unique_ptr<Component>>> built(_nodes.size());
        std::vector<const Component*> all;
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            for (const ComponentDesc& c : _nodes[i].desc->components) built[i].push_back(c.type->Create());
        }
        const auto resolve = [&](const RefTarget& r) -> Object* {
            if (r.object < 0 || r.component < 0 || static_cast<std::size_t>(r.object) >= built.size()) return nullptr;
            const auto& on = built[static_cast<std::size_t>(r.object)];
            return static_cast<std::size_t>(r.component) < on.size() ? on[static_cast<std::size_t>(r.component)].get() : nullptr;
        };
        // A second pass, because a reference may point to a component of a later node, whose
        // instance must exist before its address can be written.
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            const auto& components = _nodes[i].desc->components;
            for (std::size_t k = 0; k < components.size(); ++k) {
                if (!built[i][k]) continue;
                FieldValues::WriteAll(components[k].fields, built[i][k].get(), resolve);
                all.push_back(built[i][k].get());
            }
        }
        // The node of `component` and the node its object reference `field` names (-1: none).
        const auto refOf = [&](const Component& component, std::string_view field) -> std::pair<int, int> {
            // Found by comparing addresses, as the search has nothing else that leads from a loose
            // instance back to its description. A component that isn't from this file, such as one
            // of the first scene's, gives -1 for both numbers.
            for (std::size_t i = 0; i < _nodes.size(); ++i) {
                for (std::size_t k = 0; k < built[i].size(); ++k) {
                    if (built[i][k].get() != &component) continue;
                    for (const FieldAssignment& a : _nodes[i].desc->components[k].fields) {
                        if (a.field->Name() != field || a.value.empty()) continue;
                        const int object = a.value[0].ref.object;
                        const bool inFile = object >= 0 && static_cast<std::size_t>(object) < _nodes.size();
                        return {static_cast<int>(i), inFile ? object : -1};
                    }
                    return {static_cast<int>(i), -1};
                }
            }
            return {-1, -1};
        };
        const auto childCount = [&](const Component& component, std::string_view field) -> int {
            const int object = refOf(component, field).second;
            return object < 0 ? -1 : static_cast<int>(_nodes[static_cast<std::size_t>(object)].desc->children.size());
        };
        const auto holds = [&](const Component& component, std::string_view field) {
            const auto [owner, object] = refOf(component, field);
            if (object < 0) return false;
            // Starts at the owner itself, so a reference to the component's own object counts. For
            // an owner 5 under 2 under 0, the walk tests 5, 2 and 0 and then ends on the root's
            // parent, -1.
            for (int n = owner; n >= 0; n = _nodes[static_cast<std::size_t>(n)].parent) {
                if (n == object) return true;
            }
            return false;
        };
        const auto carries = [&](const Component& component, std::string_view field, const Component& other) {
            const int object = refOf(component, field).second;
            if (object < 0) return false;
            const auto& on = built[static_cast<std::size_t>(object)];
            return std::any_of(on.begin(), on.end(), [&](const auto& c) { return c.get() == &other; });
        };
        std::vector<std::unique_ptr<Component>> firstBuilt;
        std::vector<const Component*> first;
        // firstBuilt owns the instances and first holds bare pointers to them; both must live
        // until the last rule has run.
        const bool afterFirst = !templateFile && FirstScene(firstBuilt, first);
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            const auto& components = _nodes[i].desc->components;
            for (std::size_t k = 0; k < components.size(); ++k) {
                if (!built[i][k] || !anyRule(*components[k].type)) continue;
                const std::string& base = components[k].jsonPath;
                // base is the component's JSON path, so a rule's pointer "/speed" lands below the
                // component in the file. For an untouched component of a placed template it is the
                // path of the placing object instead.
                ContentCheck check(
                    all,
                    [&](std::string_view pointer, std::string message) { Error(base + std::string(pointer), std::move(message)); },
                    childCount, holds, carries, afterFirst ? &first : nullptr);
                for (const auto& rule : components[k].type->Checks()) {
                    if (applies(rule)) rule.check(*built[i][k], check);
                }
            }
        }
    }

    // Loose instances of the components of game.json's first scene, unless this file is that
    // scene or it cannot be read cleanly.
    bool FirstScene(std::vector<std::unique_ptr<Component>>& store, std::vector<const Component*>& out) {
        // Ends the recursion too: loading the first scene from here can run this method again for
        // that scene, and it then returns at once.
        if (_library.sceneList.empty() || _library.sceneList.front() == _rel) return false;
        // Not added to the dependencies, so the first scene's own errors aren't listed as errors
        // of this one.
        const FileEntry& entry = _library.Load(_library.sceneList.front(), FileKind::Scene);
        if (!entry.scene || !entry.errors.empty()) return false;
        const auto none = [](const RefTarget&) -> Object* { return nullptr; };
        std::vector<const ObjectDesc*> open;
        for (const ObjectDesc& root : entry.scene->roots) open.push_back(&root);
        while (!open.empty()) {
            const ObjectDesc* o = open.back();
            open.pop_back();
            for (const ComponentDesc& c : o->components) {
                std::unique_ptr<Component> loose = c.type->Create();
                if (!loose) continue;
                FieldValues::WriteAll(c.fields, loose.get(), none);
                out.push_back(loose.get());
                store.push_back(std::move(loose));
            }
            for (const ObjectDesc& child : o->children) open.push_back(&child);
        }
        return true;
    }

    void ReadTemplate(const Json& j, TemplateData& data) {
        // The file name without its extension, unless something below replaces it:
        // "templates/Bat.json" gives "Bat". A template placed at the root brings its own root's
        // name, and a written "name" wins over both.
        data.root.name = std::filesystem::path(_rel).stem().string();
        data.depth = ReadObject(j, "", data.root, 1);
        // _next has by now counted the root, its children and the objects of placed templates,
        // which is the count a placing file must reserve.
        data.objectCount = _next;
        ResolveAll({&data.root});
        CheckRequiredComponents();
        RunChecks(true);
    }

    std::shared_ptr<void> ReadRecordFile(const Json& j) {
        if (!ExpectObject(j, "")) return nullptr;
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) {
            Error("/type", "a record names its \"type\"");
            return nullptr;
        }
        const StructInfo* info = TypeRegistry::FindStruct(type->get<std::string>());
        if (!info) {
            Error("/type", "unknown record type " + Quote(type->get<std::string>()));
            return nullptr;
        }
        // Set before the fields are read, so that a file expecting another type is told so even if
        // a field here is bad.
        _entry.recordType = info;
        FieldValue v;
        // Makes ReadValue refuse references to objects; a record file has no object tree to
        // resolve them in.
        _inRecord = true;
        ReadFields(j, "", *info, info->Name(), v.fields, {"type"});
        CheckRequired(j, "", *info, v.fields);
        std::shared_ptr<void> record = info->Create();
        // The record is built even when fields failed, and those get no assignment. The errors
        // stay in the entry, and LoadRecord gives no record while there are any.
        FieldValues::WriteAll(v.fields, record.get(), [](const RefTarget&) -> Object* { return nullptr; });
        return record;
    }

private:
    void Error(const std::string& path, std::string message) { _entry.errors.push_back({_file, path, std::move(message)}); }

    bool ExpectObject(const Json& j, const std::string& path) {
        if (j.is_object()) return true;
        Error(path, "expected an object, got " + Got(j));
        return false;
    }

    bool Get(const Json& j, const std::string& path, bool& out) {
        if (!j.is_boolean()) {
            Error(path, "expected true or false, got " + Got(j));
            return false;
        }
        out = j.get<bool>();
        return true;
    }

    bool Get(const Json& j, const std::string& path, int& out) {
        // A number with a decimal point, even 3.0, is parsed as a float and refused here.
        if (!j.is_number_integer()) {
            Error(path, "expected integer, got " + Got(j));
            return false;
        }
        const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                                                 : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                       j.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            Error(path, "integer " + Got(j) + " is too large");
            return false;
        }
        out = j.get<int>();
        return true;
    }

    bool Get(const Json& j, const std::string& path, float& out) {
        if (!j.is_number()) {
            Error(path, "expected number, got " + Got(j));
            return false;
        }
        // Compared as a double, since converting a double beyond float's range to float is
        // undefined: 1e39 is refused, 3e38 passes.
        if (std::fabs(j.get<double>()) > std::numeric_limits<float>::max()) {
            Error(path, Got(j) + " is out of range");
            return false;
        }
        out = j.get<float>();
        return true;
    }

    bool Get(const Json& j, const std::string& path, std::string& out) {
        if (!j.is_string()) {
            Error(path, "expected string, got " + Got(j));
            return false;
        }
        out = j.get<std::string>();
        return true;
    }

    // Fills out with minCount to maxCount numbers; out must have room for maxCount. A shorter
    // array leaves the rest as the caller set it, which is how a colour without alpha keeps its 1.
    // On failure out may be partly written.
    bool Numbers(const Json& j, const std::string& path, std::size_t minCount, std::size_t maxCount, float* out,
                 const char* shape) {
        if (!j.is_array() || j.size() < minCount || j.size() > maxCount ||
            !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
            Error(path, std::string("expected ") + shape + ", got " + Got(j));
            return false;
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (std::fabs(j[i].get<double>()) > std::numeric_limits<float>::max()) {
                Error(Child(path, i), Got(j[i]) + " is out of range");
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }

    // A mask as its bits (a whole number that fits 32 bits) or as a list of layers.
    bool ReadLayerMask(const Json& j, const std::string& path, int& out) {
        if (j.is_number_integer()) {
            // Both ways of writing a full mask are taken: 4294967295 and -1 give the same 32 bits.
            const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= 0xffffffffu
                                                     : j.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min();
            if (!fits) {
                Error(path, Got(j) + " does not fit a 32-bit layer mask");
                return false;
            }
            out = static_cast<int>(static_cast<std::uint32_t>(j.get<std::int64_t>()));
            return true;
        }
        if (!j.is_array()) {
            Error(path, "expected a layer mask (a whole number or a list of layers), got " + Got(j));
            return false;
        }
        std::uint32_t bits = 0;
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            int layer = 0;
            // A bad entry is reported and the loop goes on, so that all bad layers are listed at
            // once. The list [0, 3] gives 1 | 8 = 9, and an empty list gives 0.
            if (std::string e = ReadLayer(j[i], _library.layers, layer); !e.empty()) {
                Error(Child(path, i), e);
                ok = false;
            } else {
                bits |= 1u << layer;
            }
        }
        out = static_cast<int>(bits);
        return ok;
    }

    bool ReadVector3(const Json& j, const std::string& path, Vector3& out) {
        float v[3];
        if (!Numbers(j, path, 3, 3, v, "[x, y, z]")) return false;
        out = Vector3(v[0], v[1], v[2]);
        return true;
    }

    // A file referred to from `path`: loaded (or taken from the cache) and remembered as a
    // dependency; nullptr with an error at `path` when it is missing or on the loading stack.
    FileEntry* Refer(const Json& j, const std::string& path, FileKind kind, const StructInfo* recordType) {
        const std::string rel = Normal(j.get<std::string>());
        // Normal has already folded inner "..", so one left at the front leads out of the content
        // folder: "a/../../b" becomes "../b".
        if (rel.empty() || rel.starts_with("..") || std::filesystem::path(rel).is_absolute()) {
            Error(path, "expected a path inside the content folder, got " + Got(j));
            return nullptr;
        }
        auto& stack = _library.loadingStack;
        // Tested before Load, which would hand back the half-read entry of a file still on the
        // stack. The chain starts where rel stands on the stack: with A placing B placing A it
        // reads "A -> B -> A".
        if (std::find(stack.begin(), stack.end(), rel) != stack.end()) {
            std::string chain;
            for (auto it = std::find(stack.begin(), stack.end(), rel); it != stack.end(); ++it) chain += *it + " -> ";
            Error(path, "cycle through templates: " + chain + rel);
            return nullptr;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(_library.dir / rel, ec)) {
            Error(path, "missing file " + rel);
            return nullptr;
        }
        FileEntry& e = _library.Load(rel, kind);
        // Added before the kind and type tests below, so errors of the file show up even when the
        // reference to it is refused.
        _entry.dependencies.push_back(rel);
        // A file keeps the kind it was first loaded as. One that didn't parse has its own error,
        // and a complaint about its kind would add nothing.
        if (e.parsed && e.kind != kind) {
            Error(path, rel + " is a " + KindName(e.kind) + ", not a " + KindName(kind));
            return nullptr;
        }
        if (kind == FileKind::Record && recordType && e.recordType && e.recordType != recordType) {
            Error(path, rel + " is a " + e.recordType->Name() + " record, expected " + recordType->Name());
            return nullptr;
        }
        return &e;
    }

    // Reads the object at `level` (1: a root) and returns how many levels deep its tree goes.
    int ReadObject(const Json& j, const std::string& path, ObjectDesc& out, int level) {
        // The number is taken before the shape is tested, because the caller has already put an
        // ObjectDesc into the tree and Flatten will count it. Skipping it here would shift the
        // number of each later object.
        const int index = _next++;
        if (!ExpectObject(j, path)) return 1;
        int depth = 1;
        static const std::set<std::string, std::less<>> keys = {"name",  "id",         "tag",      "layer",    "active",
                                                                 "position", "rotation", "scale", "components",
                                                                 "children", "template"};
        for (const auto& [key, value] : j.items()) {
            if (!keys.contains(key)) Error(Child(path, key), "unknown key " + Quote(key) + " of an object");
        }
        bool placed = false;
        if (auto t = j.find("template"); t != j.end()) {
            const std::string tp = Child(path, "template");
            if (!t->is_string()) {
                Error(tp, "expected a template path, got " + Got(*t));
            } else if (FileEntry* e = Refer(*t, tp, FileKind::Template, nullptr); e && e->templ) {
                // Templates placed inside templates can nest objects past what one file can.
                if (level + e->templ->depth - 1 > kMaxJsonDepth) {
                    // The placing object becomes the template's root, so the two share a level,
                    // hence the 1 taken off in the test: at level 3 a template 4 deep reaches
                    // level 6.
                    Error(tp, "objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
                    return 1;
                }
                // Templates placing templates multiply: a few lines could ask for millions of objects.
                if (_next - 1 + e->templ->objectCount > kMaxObjectsPerFile) {
                    // _next has already counted the placing object, which is the template's root
                    // as well, so 1 comes off in the test. Marking the placement as failed keeps
                    // references into the unplaced template from being listed one by one.
                    Error(tp, "more than " + std::to_string(kMaxObjectsPerFile) + " objects in one file");
                    _failedPlacements.insert(index);
                    return 1;
                }
                depth = e->templ->depth;
                placed = true;
                // The template's tree is copied in whole, and the keys read further down overwrite
                // what the copy brought; a key that isn't written leaves the template's value. The
                // order matters: read earlier, those keys would be lost under the copy.
                out = e->templ->root;
                // An id must be unique in a file, and the same template may be placed many times.
                out.id.clear();
                PlaceAt(out, path);
                // The template's references were resolved in its own numbering, where its root is
                // 0. Placed at number 5, a template of 3 objects has its references to 0, 1 and 2
                // become 5, 6 and 7, and _next moves from 6 to 8.
                Offset(out, index);
                _next += e->templ->objectCount - 1;
            } else {
                _failedPlacements.insert(index);
            }
        }
        if (auto v = j.find("name"); v != j.end()) Get(*v, Child(path, "name"), out.name);
        if (auto v = j.find("id"); v != j.end() && Get(*v, Child(path, "id"), out.id)) {
            // Only ids written in this file are entered, so "#id" can't reach a part inside a
            // placed template.
            if (!_ids.emplace(out.id, index).second) Error(Child(path, "id"), "id " + Quote(out.id) + " is used twice");
        }
        // Only a tag written here is remembered; one that came with a template was checked in the
        // template's file.
        if (auto v = j.find("tag"); v != j.end() && Get(*v, Child(path, "tag"), out.tag)) _tagPaths[index] = Child(path, "tag");
        if (auto v = j.find("layer"); v != j.end()) {
            if (std::string e = ReadLayer(*v, _library.layers, out.layer); !e.empty()) Error(Child(path, "layer"), e);
        }
        if (auto v = j.find("active"); v != j.end()) Get(*v, Child(path, "active"), out.active);
        if (auto v = j.find("position"); v != j.end()) ReadVector3(*v, Child(path, "position"), out.position);
        if (auto v = j.find("rotation"); v != j.end()) {
            Vector3 euler;
            if (ReadVector3(*v, Child(path, "rotation"), euler)) out.rotation = Quaternion::Euler(euler);
        }
        if (auto v = j.find("scale"); v != j.end()) ReadVector3(*v, Child(path, "scale"), out.scale);

        // Components are read before children. At this point out holds no children but the
        // template's, which keeps PartOf's search and its counting to the template, and the
        // pointers it gives out aren't broken by a growing child list.
        if (auto v = j.find("components"); v != j.end()) {
            const std::string cp = Child(path, "components");
            if (!v->is_array()) {
                Error(cp, "expected an array of components, got " + Got(*v));
            } else {
                // Components of a placed template's root (or of the part an entry's "object"
                // names) are overridden by type, in order.
                std::map<int, std::vector<bool>> overridden;
                // One flag for each component that came with the template, false until an entry
                // has overridden it. An object without a template starts with none, so its entries
                // all add.
                overridden[index].assign(out.components.size(), false);
                for (std::size_t i = 0; i < v->size(); ++i) {
                    const Json& c = (*v)[i];
                    const std::string at = Child(cp, i);
                    auto part = c.is_object() ? c.find("object") : c.end();
                    if (!c.is_object() || part == c.end()) {
                        ReadComponent(c, at, out, overridden[index], index);
                        continue;
                    }
                    int partIndex = index;
                    ObjectDesc* target = PartOf(out, *part, Child(at, "object"), placed, partIndex);
                    if (!target) continue;
                    // The flags of a part are sized at its first entry, before anything is added
                    // to it, and kept for later entries so that two of the same type go to two
                    // components.
                    auto [flags, fresh] = overridden.try_emplace(partIndex);
                    if (fresh) flags->second.assign(target->components.size(), false);
                    ReadComponent(c, at, *target, flags->second, partIndex);
                }
            }
        }
        if (auto v = j.find("children"); v != j.end()) {
            const std::string chp = Child(path, "children");
            if (!v->is_array()) {
                Error(chp, "expected an array of objects, got " + Got(*v));
            } else {
                if (level >= kMaxJsonDepth && !v->empty()) {
                    Error(chp, "objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
                    return depth;
                }
                for (std::size_t i = 0; i < v->size(); ++i) {
                    out.children.emplace_back();
                    // The child's depth plus this object's level: a lone object gives 1, an object
                    // with one childless child 2. A placed template's depth stays as the lower
                    // bound.
                    depth = std::max(depth, 1 + ReadObject((*v)[i], Child(chp, i), out.children.back(), level + 1));
                }
            }
        }
        return depth;
    }

    static int CountOf(const ObjectDesc& desc) {
        int count = 1;
        for (const ObjectDesc& child : desc.children) count += CountOf(child);
        return count;
    }

    // The part of the template placed as `root` (numbered `index` in this file) that a
    // component entry's "object" names ("Moves/Jump", from the root); `index` becomes its number
    // (objects are numbered depth first, as read). nullptr with an error when there is none.
    ObjectDesc* PartOf(ObjectDesc& root, const Json& name, const std::string& path, bool placed, int& index) {
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            Error(path, "expected the path of a part of the placed template (\"Child/Grandchild\"), got " + Got(name));
            return nullptr;
        }
        const std::string& p = name.get_ref<const std::string&>();
        if (!placed) {
            Error(path, "\"object\" names a part of a placed template, and this object places none");
            return nullptr;
        }
        ObjectDesc* at = &root;
        std::stringstream ss(p);
        for (std::string part; std::getline(ss, part, '/');) {
            ObjectDesc* found = nullptr;
            int foundIndex = 0;
            int count = 0;
            // The first child follows its parent's number directly, and each later one comes after
            // the whole subtree of the one before. With the root at 4 and a first child Idle of 2
            // objects, the next child Moves gets 7 and its first child Jump 8.
            int next = index + 1;
            for (ObjectDesc& child : at->children) {
                if (child.name == part) {
                    if (!found) {
                        found = &child;
                        foundIndex = next;
                    }
                    // Goes on counting after the first match, since a name that two siblings share
                    // must be refused rather than taken in order.
                    ++count;
                }
                next += CountOf(child);
            }
            if (count != 1) {
                Error(path, (count ? "ambiguous part " : "no part ") + Quote(p) + " of the placed template" +
                                (count ? ": " + std::to_string(count) + " objects named " + Quote(part) : ""));
                return nullptr;
            }
            at = found;
            index = foundIndex;
        }
        return at;
    }

    // Gives the entry either to a component the placed template brought or to a new one. On an
    // override the fields are merged: written ones replace the template's and the rest stay.
    void ReadComponent(const Json& j, const std::string& path, ObjectDesc& owner, std::vector<bool>& overridden, int ownerIndex) {
        if (!ExpectObject(j, path)) return;
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) {
            Error(Child(path, "type"), "a component names its \"type\"");
            return;
        }
        const TypeInfo* info = TypeRegistry::Find(type->get<std::string>());
        if (!info) {
            Error(Child(path, "type"), "unknown component type " + Quote(type->get<std::string>()));
            return;
        }
        if (!Prototypes::Of(*info)) {
            Error(Child(path, "type"), info->Name() + " is an abstract component type");
            return;
        }
        ComponentDesc* target = nullptr;
        for (std::size_t i = 0; i < overridden.size(); ++i) {
            // Takes the first component of this type not yet overridden. With two of a type from
            // the template, three entries of that type override the first, then the second, and
            // the third adds a new one. Components added by entries lie past the end of overridden
            // and aren't matched.
            if (!overridden[i] && owner.components[i].type == info) {
                overridden[i] = true;
                target = &owner.components[i];
                break;
            }
        }
        if (!target) {
            owner.components.emplace_back();
            target = &owner.components.back();
            target->type = info;
        }
        // Stored by position, because the vector may move its components when a later entry adds
        // one, which would break a kept pointer.
        _componentPaths[{ownerIndex, static_cast<int>(target - owner.components.data())}] = path;
        if (auto e = j.find("enabled"); e != j.end()) Get(*e, Child(path, "enabled"), target->enabled);
        // Relative references read below start from this object. For an entry with "object" it is
        // the part and not the placing object.
        _owner = ownerIndex;
        target->jsonPath = path;
        std::vector<FieldAssignment> fields;
        ReadFields(j, path, *info, info->Name(), fields, {"type", "enabled", "object"});
        for (auto& a : fields) {
            // A struct or list is replaced as a whole and not merged inside.
            auto same = std::find_if(target->fields.begin(), target->fields.end(),
                                     [&](const FieldAssignment& b) { return b.field == a.field; });
            if (same != target->fields.end()) {
                *same = std::move(a);
            } else {
                target->fields.push_back(std::move(a));
            }
        }
        CheckRequired(j, path, *info, target->fields);
    }

    // A required field must be authored here or by the placed template. A value that is written
    // but fails to read has its own error already.
    void CheckRequired(const Json& j, const std::string& path, const FieldSet& set, const std::vector<FieldAssignment>& given) {
        for (const FieldInfo& f : set.Fields()) {
            if (!f.Required()) continue;
            auto v = j.find(f.Name());
            if (v != j.end() && !v->is_null()) continue;
            auto a = std::find_if(given.begin(), given.end(), [&](const FieldAssignment& x) { return x.field == &f; });
            // Skipping needs the key to be absent: an explicit null over a template's value takes
            // that value away and is reported.
            if (v == j.end() && a != given.end() && IsSet(f.Type(), a->value.front())) continue;
            Error(Child(path, f.Name()), f.Name() + " must be set");
        }
    }

    static bool IsSet(const ValueType& type, const FieldValue& v) {
        switch (type.kind) {
            case FieldKind::GameObjectRef:
            case FieldKind::TransformRef:
            // A reference counts as set in either state: with a path still to resolve, as this
            // file's have while it is read, or with the object number that a template's already
            // have.
            case FieldKind::ComponentRef: return !v.ref.path.empty() || v.ref.object >= 0 || v.ref.external;
            case FieldKind::Template: return v.tmpl.IsValid();
            case FieldKind::Record: return v.shared != nullptr;
            case FieldKind::List: return !v.items.empty();
            default: return true;
        }
    }

    static bool Carries(const ObjectDesc& o, const TypeInfo& type) {
        for (const ComponentDesc& c : o.components)
            if (c.type == &type) return true;
        return std::any_of(o.children.begin(), o.children.end(), [&](const ObjectDesc& child) { return Carries(child, type); });
    }

    // Reads the keys of j as fields of set; the reserved keys are the caller's business. An
    // unknown key or a failed value is reported, gets no assignment in out and doesn't stop the
    // loop, so a template's value for that field stays in force.
    void ReadFields(const Json& j, const std::string& path, const FieldSet& set, const std::string& owner,
                    std::vector<FieldAssignment>& out, std::initializer_list<std::string_view> reserved) {
        for (const auto& [key, value] : j.items()) {
            if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
            const FieldInfo* field = set.FindField(key);
            const std::string fp = Child(path, key);
            if (!field) {
                Error(fp, "unknown field " + Quote(key) + " of " + owner);
                continue;
            }
            FieldAssignment a;
            a.field = field;
            a.value.emplace_back();
            if (ReadValue(field->Type(), value, fp, a.value.front(), field)) out.push_back(std::move(a));
        }
    }

    bool InRange(const FieldInfo* field, double value, const std::string& path) {
        if (!field || !field->HasRange()) return true;
        const FieldRange r = field->Range();
        if (value >= r.min && value <= r.max) return true;
        std::ostringstream s;
        s << value << " is out of range [" << r.min << ", " << r.max << "]";
        Error(path, s.str());
        return false;
    }

    // Scene numbers are checked against game.json's list once it is read (not without it).
    int SceneCount(const FieldInfo* field) const {
        // Zero means that there is nothing to check: the field holds no scene numbers, or the list
        // is empty. Both callers let that pass.
        if (!field || field->HoldsSceneNumbers() == SceneNumbers::No) return 0;
        return static_cast<int>(_library.sceneList.size());
    }

    bool NamesAScene(const FieldInfo* field, int value, const std::string& path) {
        const int count = SceneCount(field);
        if (count == 0 || (value >= 0 && value < count)) return true;
        Error(path, "no scene " + std::to_string(value) + " in the scene list (game.json lists scenes 0-" +
                        std::to_string(count - 1) + ")");
        return false;
    }

    bool CoversTheScenes(const FieldInfo* field, std::size_t entries, const std::string& path) {
        const int count = SceneCount(field);
        if (field == nullptr || field->HoldsSceneNumbers() != SceneNumbers::InListOnePerScene ||
            entries >= static_cast<std::size_t>(count)) {
            return true;
        }
        Error(path, std::to_string(entries) + (entries == 1 ? " entry" : " entries") + " for " + std::to_string(count) +
                        " scenes: positions wrap on the scene count, so every position 0-" + std::to_string(count - 1) +
                        " needs an entry");
        return false;
    }

    // Reads j as a value of type; false means that it failed and an error was added. field
    // supplies the range, scene and carried-type rules and is handed on to list elements, while
    // the fields of a struct or record bring their own.
    bool ReadValue(const ValueType& type, const Json& j, const std::string& path, FieldValue& out, const FieldInfo* field) {
        switch (type.kind) {
            case FieldKind::Bool: return Get(j, path, out.b);
            case FieldKind::Int:
                if (!Get(j, path, out.i)) return false;
                return InRange(field, out.i, path) && NamesAScene(field, out.i, path);
            case FieldKind::Float:
                if (!Get(j, path, out.f)) return false;
                return InRange(field, out.f, path);
            case FieldKind::String: return Get(j, path, out.s);
            case FieldKind::Enum: {
                const EnumInfo& e = type.enumInfo();
                if (j.is_string() && e.ValueOf(j.get<std::string>(), out.i)) return true;
                std::string names;
                for (const auto& [n, v] : e.Values()) names += (names.empty() ? "" : ", ") + Quote(n);
                Error(path, "expected one of " + names + ", got " + Got(j));
                return false;
            }
            case FieldKind::Vector2: return Numbers(j, path, 2, 2, out.v, "[x, y]");
            case FieldKind::Vector3: return Numbers(j, path, 3, 3, out.v, "[x, y, z]");
            case FieldKind::Quaternion: {
                Vector3 euler;
                if (!ReadVector3(j, path, euler)) return false;
                const Quaternion q = Quaternion::Euler(euler);
                out.v[0] = q.x;
                out.v[1] = q.y;
                out.v[2] = q.z;
                out.v[3] = q.w;
                return true;
            }
            case FieldKind::Color:
                out.v[3] = 1;
                return Numbers(j, path, 3, 4, out.v, "[r, g, b] or [r, g, b, a]");
            case FieldKind::LayerMask: return ReadLayerMask(j, path, out.i);
            case FieldKind::GameObjectRef:
            case FieldKind::TransformRef:
            case FieldKind::ComponentRef:
                // Null counts as a good value, so over a template it replaces the reference with
                // an empty one.
                if (j.is_null()) return true;
                if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
                    Error(path, "expected a reference (\"/Path/To/Object\", \"Child\" or \"#id\") or null, got " + Got(j));
                    return false;
                }
                if (_inRecord) {
                    Error(path, "a shared record cannot refer to objects");
                    return false;
                }
                // Just noted down for ResolveAll: the target may not have been read yet. jsonPath
                // is kept for the error messages and owner as the start of a relative path.
                out.ref.path = j.get<std::string>();
                out.ref.jsonPath = path;
                out.ref.owner = _owner;
                return true;
            case FieldKind::Template:
                if (j.is_null()) return true;
                if (!j.is_string()) {
                    Error(path, "expected a template path or null, got " + Got(j));
                    return false;
                }
                if (FileEntry* e = Refer(j, path, FileKind::Template, nullptr); e && e->templ) {
                    if (field && field->Carries() && !Carries(e->templ->root, *field->Carries())) {
                        Error(path, e->templ->path + " carries no " + field->Carries()->Name());
                        return false;
                    }
                    // Shares the template's loaded data, unlike placing, which copies its tree:
                    // the field adds no objects to this file.
                    out.tmpl = Template(e->templ);
                    return true;
                }
                return false;
            case FieldKind::Struct:
                if (!ExpectObject(j, path)) return false;
                ReadFields(j, path, type.structType(), type.structType().Name(), out.fields, {});
                CheckRequired(j, path, type.structType(), out.fields);
                // True even if a field inside failed. That field has its error already, and
                // keeping the rest lets the references in it still be resolved and checked.
                return true;
            case FieldKind::Record:
                if (j.is_null()) return true;
                if (j.is_string()) {
                    if (FileEntry* e = Refer(j, path, FileKind::Record, &type.structType()); e && e->record) {
                        out.shared = e->record;
                        return true;
                    }
                    return false;
                }
                if (j.is_object()) {
                    // Written inline: one record, shared by every object built from this file.
                    const bool wasInRecord = _inRecord;
                    _inRecord = true;
                    FieldValue inner;
                    ReadFields(j, path, type.structType(), type.structType().Name(), inner.fields, {});
                    CheckRequired(j, path, type.structType(), inner.fields);
                    // Put back rather than cleared, because an inline record may stand inside
                    // another.
                    _inRecord = wasInRecord;
                    out.shared = type.structType().Create();
                    FieldValues::WriteAll(inner.fields, out.shared.get(), [](const RefTarget&) -> Object* { return nullptr; });
                    return true;
                }
                Error(path, "expected a record path, an inline record or null, got " + Got(j));
                return false;
            case FieldKind::List: {
                if (!j.is_array()) {
                    Error(path, "expected an array, got " + Got(j));
                    return false;
                }
                bool ok = CoversTheScenes(field, j.size(), path);
                out.items.resize(j.size());
                // The call stands before "&& ok", so elements after a bad one are still read and
                // reported. One failed element makes the list fail, and the field then gets no
                // assignment.
                for (std::size_t i = 0; i < j.size(); ++i) ok = ReadValue(*type.element, j[i], Child(path, i), out.items[i], field) && ok;
                return ok;
            }
        }
        return false;
    }

    // Shifts the references of a placed template's copy to this file's numbering.
    void Offset(ObjectDesc& desc, int base) {
        for (auto& c : desc.components) {
            for (auto& a : c.fields) OffsetValue(a.field->Type(), a.value.front(), base);
        }
        for (auto& child : desc.children) Offset(child, base);
    }
    // Walks into structs and lists, where references can sit deeper. Records need no case, since a
    // shared record can't refer to objects.
    void OffsetValue(const ValueType& type, FieldValue& v, int base) {
        switch (type.kind) {
            case FieldKind::GameObjectRef:
            case FieldKind::TransformRef:
            case FieldKind::ComponentRef:
                // A reference that is empty or failed to resolve is negative and must stay so.
                if (v.ref.object >= 0) v.ref.object += base;
                break;
            case FieldKind::Struct:
                for (auto& a : v.fields) OffsetValue(a.field->Type(), a.value.front(), base);
                break;
            case FieldKind::List:
                for (auto& item : v.items) OffsetValue(*type.element, item, base);
                break;
            default: break;
        }
    }

    void Flatten(ObjectDesc& desc, int parent) {
        // Pre-order: an object, then its whole first child, then the next. ReadObject hands out
        // _next in the same order, and the ids, component paths, tag paths and failed placements
        // are keyed by those numbers, so the two orders must stay alike.
        const int index = static_cast<int>(_nodes.size());
        _nodes.push_back(Node{&desc, parent, {}});
        if (parent >= 0) _nodes[static_cast<std::size_t>(parent)].children.push_back(index);
        for (auto& child : desc.children) Flatten(child, index);
    }

    void ResolveAll(const std::vector<ObjectDesc*>& roots) {
        _nodes.clear();
        for (ObjectDesc* r : roots) {
            _roots.push_back(static_cast<int>(_nodes.size()));
            Flatten(*r, -1);
        }
        // A reference that came with a placed template was resolved in that file and shifted by
        // Offset; its path is empty, so ResolveValue passes it over.
        for (auto& node : _nodes) {
            for (auto& c : node.desc->components) {
                for (auto& a : c.fields) ResolveValue(a.field->Type(), a.value.front());
            }
        }
        // One line for all of them: a template that failed with twelve references into it adds a
        // single error, not twelve.
        if (_followOns > 0) {
            Error("", "and " + std::to_string(_followOns) + (_followOns == 1 ? " reference" : " references") +
                          " into files that failed to load");
        }
    }

    // A reference that may have failed only because a placed template did not load: counted,
    // not listed, so the template's own error stays in view.
    bool FollowsFromAFailedFile(int at, const std::vector<int>& candidates) {
        // at is the object searched in, whose missing template may have held the name; candidates
        // are the objects searched, one of which may have been due to get the name from its
        // template.
        const bool follows = _failedPlacements.contains(at) ||
                             std::any_of(candidates.begin(), candidates.end(), [&](int c) { return _failedPlacements.contains(c); });
        if (follows) ++_followOns;
        return follows;
    }

    void ResolveValue(const ValueType& type, FieldValue& v) {
        switch (type.kind) {
            case FieldKind::GameObjectRef:
            case FieldKind::TransformRef:
            case FieldKind::ComponentRef:
                if (!v.ref.path.empty()) ResolveRef(type, v.ref);
                break;
            case FieldKind::Struct: {
                // Where each reference was written, read before resolving clears it.
                std::map<std::string, RefTarget, std::less<>> refPaths;
                for (auto& a : v.fields) refPaths[a.field->Name()] = a.value.front().ref;
                // All references are resolved before the first operation is checked, since the
                // operation may be written ahead of the reference it belongs to.
                for (auto& a : v.fields) ResolveValue(a.field->Type(), a.value.front());
                for (auto& a : v.fields) {
                    if (!a.field->OperationOf().empty()) CheckOperation(v, a, refPaths);
                }
                break;
            }
            case FieldKind::List:
                for (auto& item : v.items) ResolveValue(*type.element, item);
                break;
            default: break;
        }
    }

    // An operation named for a referenced object must be one that a component there declares.
    void CheckOperation(const FieldValue& record, const FieldAssignment& operation,
                        const std::map<std::string, RefTarget, std::less<>>& refPaths) {
        auto ref = std::find_if(record.fields.begin(), record.fields.end(),
                                [&](const FieldAssignment& a) { return a.field->Name() == operation.field->OperationOf(); });
        // No check without a target: the reference was left out, is null or has already been dealt
        // with as failed.
        if (ref == record.fields.end() || ref->value.front().ref.object < 0) return;
        const RefTarget& written = refPaths.find(ref->field->Name())->second;
        const std::string& name = operation.value.front().s;
        std::vector<std::string> declared;
        for (const auto& c : _nodes[static_cast<std::size_t>(ref->value.front().ref.object)].desc->components) {
            if (c.type->FindOperation(name)) return;
            for (const auto& op : c.type->OperationNames()) {
                if (std::find(declared.begin(), declared.end(), op) == declared.end()) declared.push_back(op);
            }
        }
        std::string list;
        for (const auto& op : declared) list += (list.empty() ? "" : ", ") + op;
        // The error goes to the operation's own key, made from the reference's path: "/a/target"
        // with an operation field "call" gives "/a/call".
        const std::string path = written.jsonPath.substr(0, written.jsonPath.rfind('/')) + "/" + operation.field->Name();
        Error(path, "unknown operation " + Quote(name) + " of " + Quote(written.path) + " (its components declare " +
                        (list.empty() ? "none" : list) + ")");
    }

    // Finds the object a path names; -1 with an error when there is none or more than one.
    int FindObject(const RefTarget& ref) {
        const std::string& p = ref.path;
        if (p.starts_with("#")) {
            auto it = _ids.find(p.substr(1));
            if (it != _ids.end()) return it->second;
            if (!_failedPlacements.empty()) {
                ++_followOns;
                return -1;
            }
            Error(ref.jsonPath, "dangling reference " + Quote(p) + ": no object has that id");
            return -1;
        }
        std::vector<std::string> parts;
        // getline gives no last part for a closing slash, so "/A/" reads as "/A", while "//A" has
        // an empty first part and is refused.
        std::stringstream ss(p.starts_with("/") ? p.substr(1) : p);
        for (std::string part; std::getline(ss, part, '/');) parts.push_back(part);
        // "/Arena/Gate" looks for Arena among the roots and then for Gate among its children;
        // "Gate" alone looks among the children of the object that holds the reference.
        int at = p.starts_with("/") ? -2 : ref.owner;  // -2: above the roots
        std::string walked = p.starts_with("/") ? "" : ".";
        for (const auto& part : parts) {
            if (part.empty()) {
                Error(ref.jsonPath, "bad reference " + Quote(p) + ": empty name");
                return -1;
            }
            if (part == ".") continue;
            if (part == "..") {
                if (at < 0 || _nodes[static_cast<std::size_t>(at)].parent < 0) {
                    Error(ref.jsonPath, "dangling reference " + Quote(p) + ": no parent above " + Quote(walked));
                    return -1;
                }
                at = _nodes[static_cast<std::size_t>(at)].parent;
                walked += "/..";
                continue;
            }
            const std::vector<int>& candidates = at == -2 ? _roots : _nodes[static_cast<std::size_t>(at)].children;
            int found = -1;
            int count = 0;
            for (int c : candidates) {
                if (_nodes[static_cast<std::size_t>(c)].desc->name == part) {
                    if (found < 0) found = c;
                    ++count;
                }
            }
            const std::string where = walked.empty() ? "the file's roots" : Quote(walked);
            // Tried before the dangling error. It also adds to the follow-on count, so it must be
            // called once for a failed reference.
            if (count == 0 && FollowsFromAFailedFile(at, candidates)) return -1;
            if (count == 0) {
                Error(ref.jsonPath, "dangling reference " + Quote(p) + ": no object " + Quote(part) + " in " + where);
                return -1;
            }
            if (count > 1) {
                Error(ref.jsonPath, "ambiguous reference " + Quote(p) + ": " + std::to_string(count) + " objects named " +
                                        Quote(part) + " in " + where + " (give one an \"id\")");
                return -1;
            }
            at = found;
            walked += "/" + part;
        }
        // Reached when the path holds no name, as in "/" or "/.".
        if (at < 0) {
            Error(ref.jsonPath, "bad reference " + Quote(p) + ": names no object");
            return -1;
        }
        return at;
    }

    void ResolveRef(const ValueType& type, RefTarget& ref) {
        const int object = FindObject(ref);
        // Copied before the fields are cleared. Clearing marks the reference as dealt with:
        // whatever the outcome, its path is empty, so a file that places this template won't try
        // to resolve it again in the wrong tree.
        const std::string path = ref.path;
        const std::string jsonPath = ref.jsonPath;
        ref.path.clear();
        ref.jsonPath.clear();
        if (object < 0) return;
        ref.object = object;
        if (type.kind == FieldKind::GameObjectRef) {
            ref.component = RefTarget::kObject;
            return;
        }
        if (type.kind == FieldKind::TransformRef) {
            ref.component = RefTarget::kTransform;
            return;
        }
        const auto& components = _nodes[static_cast<std::size_t>(object)].desc->components;
        for (std::size_t i = 0; i < components.size(); ++i) {
            // The first component in order that the type accepts is taken, so of two that fit, the
            // later one can't be reached by a reference.
            if (Component* proto = Prototypes::Of(*components[i].type); proto && type.accepts(proto)) {
                ref.component = static_cast<int>(i);
                return;
            }
        }
        ref.object = -1;
        if (FollowsFromAFailedFile(object, {})) return;
        const TypeInfo* wanted = type.componentType();
        Error(jsonPath, "dangling reference " + Quote(path) + ": the object has no " + (wanted ? wanted->Name() : "component"));
    }

    // The components a component needs beside it, for the components this file authors (a placed
    // template's untouched components were checked in their own file).
    void CheckRequiredComponents() {
        for (std::size_t n = 0; n < _nodes.size(); ++n) {
            const ObjectDesc& object = *_nodes[n].desc;
            for (std::size_t c = 0; c < object.components.size(); ++c) {
                auto authored = _componentPaths.find({static_cast<int>(n), static_cast<int>(c)});
                if (authored == _componentPaths.end()) continue;
                const TypeInfo& type = *object.components[c].type;
                for (const RequiredComponent& needed : type.RequiredComponents()) {
                    const bool carried = std::any_of(object.components.begin(), object.components.end(), [&](const ComponentDesc& d) {
                        const Component* proto = Prototypes::Of(*d.type);
                        return proto && needed.accepts(proto);
                    });
                    if (!carried) Error(authored->second, type.Name() + " needs " + needed.name + " on its object");
                }
            }
        }
        CheckTagRules();
    }

    // The components the tags this file authors call for.
    void CheckTagRules() {
        for (const auto& [n, path] : _tagPaths) {
            if (n < 0 || static_cast<std::size_t>(n) >= _nodes.size()) continue;
            const ObjectDesc& object = *_nodes[static_cast<std::size_t>(n)].desc;
            for (const TypeInfo* type : TypeRegistry::All()) {
                for (const TypeInfo::TagRule& rule : type->TagRules()) {
                    // The rules belong to component types but are looked up by tag, so types that
                    // no object in the file uses are asked as well.
                    if (rule.tag != object.tag) continue;
                    const bool carried = std::any_of(object.components.begin(), object.components.end(), [&](const ComponentDesc& d) {
                        const Component* proto = Prototypes::Of(*d.type);
                        return proto && rule.component.accepts(proto);
                    });
                    if (!carried) Error(path, "an object tagged " + Quote(rule.tag) + " needs a " + rule.component.name);
                }
            }
        }
    }

    ContentLibrary::Impl& _library;
    std::string _rel;
    std::string _file;
    FileEntry& _entry;
    // The number the next object gets, and so the count of objects up to now. It grows by one for
    // a written object and by the template's whole count for one that places a template.
    int _next = 0;
    // Where this file authors each component: (object's pre-order index, position) → JSON path.
    std::map<std::pair<int, int>, std::string> _componentPaths;
    // Where this file authors an object's tag: object's pre-order index → JSON path.
    std::map<int, std::string> _tagPaths;
    int _owner = -1;
    bool _inRecord = false;
    std::unordered_map<std::string, int> _ids;
    std::vector<Node> _nodes;
    std::vector<int> _roots;
    std::set<int> _failedPlacements;  // objects whose template did not load
    int _followOns = 0;
};

}  // namespace

// A finished entry comes from the cache, errors included, so a file is read once in the library's
// life: a later change on disk isn't seen, and kind has no effect after the first call.
FileEntry& ContentLibrary::Impl::Load(const std::string& rel, FileKind kind) {
    FileEntry& entry = files[rel];
    if (entry.loaded || entry.loading) return entry;
    entry.loading = true;
    entry.kind = kind;
    loadingStack.push_back(rel);
    Json j;
    if (ReadJson(rel, j, entry.errors)) {
        entry.parsed = true;
        FileReader reader(*this, rel, entry);
        switch (kind) {
            case FileKind::Scene: {
                auto scene = std::make_shared<SceneData>();
                scene->path = rel;
                scene->name = std::filesystem::path(rel).stem().string();
                reader.ReadScene(j, *scene);
                // The result goes into the entry even when the reader reported errors; the public
                // loaders are what hold it back.
                entry.scene = std::move(scene);
                break;
            }
            case FileKind::Template: {
                auto data = std::make_shared<TemplateData>();
                data->path = rel;
                reader.ReadTemplate(j, *data);
                entry.templ = std::move(data);
                break;
            }
            case FileKind::Record: entry.record = reader.ReadRecordFile(j); break;
        }
    }
    loadingStack.pop_back();
    entry.loading = false;
    entry.loaded = true;
    return entry;
}

ContentLibrary::ContentLibrary(std::filesystem::path dir) : _impl(std::make_unique<Impl>()) { _impl->dir = std::move(dir); }

// Defined here, where Impl is a complete type, because the owning pointer needs that to destroy
// it.
ContentLibrary::~ContentLibrary() = default;

const std::filesystem::path& ContentLibrary::Dir() const { return _impl->dir; }

const std::vector<std::string>& ContentLibrary::SceneList() const { return _impl->sceneList; }

namespace {

// game.json's "layers" ({"8": "Player", ...}) and "ignore" ([["Bullet", "Bullet"], ...]).
LayerRules ReadLayers(const Json& j, const std::string& file, std::vector<ContentError>& errors) {
    LayerRules rules;
    if (auto names = j.find("layers"); names != j.end()) {
        if (!names->is_object()) {
            errors.push_back({file, "/layers", "expected an object of layer names by number, got " + Got(*names)});
        } else {
            std::map<std::string, int, std::less<>> named;
            for (const auto& [key, value] : names->items()) {
                const std::string at = Child("/layers", key);
                int layer = -1;
                // from_chars stops at the first character that isn't part of a number, so its end
                // is compared with the key's end: "8x" is refused. Writing the number back catches
                // "08", which would name layer 8 a second time.
                auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
                if (ec != std::errc() || end != key.data() + key.size() || layer < 0 || layer > 31 ||
                    std::to_string(layer) != key) {
                    errors.push_back({file, at, Quote(key) + " is not a layer number (0-31)"});
                } else if (!value.is_string() || value.get<std::string>().empty()) {
                    errors.push_back({file, at, "expected a layer name, got " + Got(value)});
                } else if (auto [it, fresh] = named.emplace(value.get<std::string>(), layer); !fresh) {
                    errors.push_back({file, at, "layer name " + Quote(it->first) + " is also layer " +
                                                    std::to_string(it->second) + "'s"});
                }
            }
            // A project may give "Default" to another layer than 0.
            if (named.contains("Default")) rules.SetName(0, "");
            // Names are set once the whole object has been read, so a refused entry doesn't reach
            // the rules.
            for (const auto& [name, layer] : named) rules.SetName(layer, name);
        }
    }
    if (auto pairs = j.find("ignore"); pairs != j.end()) {
        if (!pairs->is_array()) {
            errors.push_back({file, "/ignore", "expected an array of layer pairs, got " + Got(*pairs)});
            return rules;
        }
        for (std::size_t i = 0; i < pairs->size(); ++i) {
            const Json& pair = (*pairs)[i];
            const std::string at = Child("/ignore", i);
            if (!pair.is_array() || pair.size() != 2) {
                errors.push_back({file, at, "expected a pair of layers [\"A\", \"B\"], got " + Got(pair)});
                continue;
            }
            int a = 0, b = 0;
            // Both are read before either is reported, so a pair with two bad layers gives two
            // errors. The names are those set above, which is why "layers" is handled before
            // "ignore" whatever their order in the file.
            std::string ea = ReadLayer(pair[0], rules, a), eb = ReadLayer(pair[1], rules, b);
            if (!ea.empty()) errors.push_back({file, Child(at, 0), ea});
            if (!eb.empty()) errors.push_back({file, Child(at, 1), eb});
            if (ea.empty() && eb.empty()) rules.SetIgnore(a, b);
        }
    }
    return rules;
}

}  // namespace

std::vector<ContentError> ContentLibrary::LoadGame() {
    std::vector<ContentError> errors;
    // Emptied first, and filled again only if game.json has no error at all. After a failed load
    // the scene list is empty, the layers are those of a fresh LayerRules, and the checks of scene
    // numbers are off.
    _impl->sceneList.clear();
    _impl->layers = LayerRules();
    Json j;
    const std::string file = _impl->Display("game.json");
    if (!_impl->ReadJson("game.json", j, errors)) return errors;
    std::vector<std::string> scenes;
    if (!j.is_object()) {
        errors.push_back({file, "", "expected an object, got " + Got(j)});
        return errors;
    }
    for (const auto& [key, value] : j.items()) {
        if (key != "scenes" && key != "layers" && key != "ignore") {
            errors.push_back({file, Child("", key), "unknown key " + Quote(key) + " (game.json has \"scenes\", \"layers\" and \"ignore\")"});
        }
    }
    LayerRules layers = ReadLayers(j, file, errors);
    auto list = j.find("scenes");
    if (list == j.end() || !list->is_array()) {
        errors.push_back({file, "/scenes", "expected an array of scene paths"});
        return errors;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& s = (*list)[i];
        std::error_code ec;
        if (!s.is_string()) {
            errors.push_back({file, Child("/scenes", i), "expected a scene path, got " + Got(s)});
        } else if (!std::filesystem::is_regular_file(_impl->dir / s.get<std::string>(), ec)) {
            errors.push_back({file, Child("/scenes", i), "missing file " + s.get<std::string>()});
        } else {
            // Normalised like the paths of loaded files, so FirstScene can compare it with the
            // name of the file being read.
            scenes.push_back(Normal(s.get<std::string>()));
        }
    }
    if (errors.empty()) {
        _impl->sceneList = std::move(scenes);
        _impl->layers = std::move(layers);
    }
    return errors;
}

const LayerRules& ContentLibrary::Layers() const { return _impl->layers; }

std::shared_ptr<const SceneData> ContentLibrary::LoadScene(const std::string& path, std::vector<ContentError>& errors) {
    const std::string rel = Normal(path);
    std::error_code ec;
    // Missing files are refused before Load, so a mistyped path leaves no entry in the cache.
    if (!std::filesystem::is_regular_file(_impl->dir / rel, ec)) {
        errors.push_back({_impl->Display(rel), "", "missing file"});
        return nullptr;
    }
    FileEntry& e = _impl->Load(rel, FileKind::Scene);
    std::set<std::string> seen;
    // The caller's list may already hold errors, so the growth is what counts. The errors of a
    // cached file are added again at each call.
    const std::size_t before = errors.size();
    _impl->CollectErrors(rel, seen, errors);
    return errors.size() == before ? e.scene : nullptr;
}

Template ContentLibrary::LoadTemplate(const std::string& path, std::vector<ContentError>& errors) {
    const std::string rel = Normal(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(_impl->dir / rel, ec)) {
        errors.push_back({_impl->Display(rel), "", "missing file"});
        return {};
    }
    FileEntry& e = _impl->Load(rel, FileKind::Template);
    std::set<std::string> seen;
    const std::size_t before = errors.size();
    _impl->CollectErrors(rel, seen, errors);
    return errors.size() == before ? Template(e.templ) : Template();
}

std::shared_ptr<void> ContentLibrary::LoadRecord(const std::string& path, const StructInfo* type, std::vector<ContentError>& errors) {
    const std::string rel = Normal(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(_impl->dir / rel, ec)) {
        errors.push_back({_impl->Display(rel), "", "missing file"});
        return nullptr;
    }
    FileEntry& e = _impl->Load(rel, FileKind::Record);
    std::set<std::string> seen;
    const std::size_t before = errors.size();
    _impl->CollectErrors(rel, seen, errors);
    // The type is compared when nothing else is wrong, and a null type takes a record of whatever
    // type. This error isn't stored in the entry, as another caller may ask for the right type.
    if (errors.size() == before && type && e.recordType != type) {
        errors.push_back({_impl->Display(rel), "/type", "expected a " + type->Name() + " record"});
    }
    return errors.size() == before ? e.record : nullptr;
}

std::vector<ContentError> ContentLibrary::CheckAll() {
    // Its errors head the list, and the files are still checked when there are some.
    std::vector<ContentError> errors = LoadGame();
    std::vector<std::string> rels;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(_impl->dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        const std::string rel = it->path().lexically_relative(_impl->dir).generic_string();
        if (rel != "game.json") rels.push_back(rel);
    }
    // The order in which a directory is walked is unspecified; sorting gives the same report order
    // on each run.
    std::sort(rels.begin(), rels.end());
    std::set<std::string> seen;
    for (const auto& rel : rels) {
        // A file's shape tells what it is; a file that does not parse is reported as it is.
        FileKind kind = FileKind::Template;
        Json j;
        // Thrown away, since Load reads the file again and keeps the errors in its entry.
        std::vector<ContentError> parseErrors;
        if (_impl->ReadJson(rel, j, parseErrors)) {
            if (j.is_object() && j.contains("objects")) kind = FileKind::Scene;
            if (j.is_object() && j.contains("type")) kind = FileKind::Record;
        }
        // If an earlier file has already drawn this one in, Load ignores the guessed kind, and
        // seen keeps its errors from being listed again.
        _impl->Load(rel, kind);
        _impl->CollectErrors(rel, seen, errors);
    }
    return errors;
}

// The library comes back even when game.json has errors; the caller learns of them through errors
// or, when that is null, not at all.
std::shared_ptr<ContentLibrary> LoadContent(const std::filesystem::path& dir, std::vector<ContentError>* errors) {
    auto library = std::make_shared<ContentLibrary>(dir);
    std::vector<ContentError> found = library->LoadGame();
    if (errors) *errors = std::move(found);
    return library;
}

std::vector<ContentError> CheckContent(const std::filesystem::path& dir) { return ContentLibrary(dir).CheckAll(); }

}  // namespace host
