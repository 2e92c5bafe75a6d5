/*
 * These tests hold the generated content schema against the code that loads content. The text from
 * Schema() is parsed and given to a SchemaValidator, which then judges bundled files and small
 * inline samples. The samples also go through ContentLibrary, so a verdict that differs between
 * schema and loader fails the test. The last test reads stated defaults and prototype fields
 * through FieldValues::Read and compares them with Same. Types without a prototype are passed over
 * wherever the registry is walked.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/content/ContentFixtures.h"
#include "host/content/ContentFolder.h"
#include "host/content/ContentLibrary.h"
#include "host/content/ContentSchema.h"
#include "host/content/FieldValues.h"
#include "host/content/Prototypes.h"
#include "host/content/SchemaValidator.h"

namespace host::testing {
namespace {

using Json = nlohmann::ordered_json;

const std::filesystem::path kBundled = std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content";

// A file that cannot be opened leaves the text empty, and parsing an empty string throws, so a
// missing file fails the test instead of passing as an empty document.
Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

TEST(ContentSchema, IsADraft2020SchemaWithEveryRegisteredType) {
    const Json schema = Json::parse(Schema());
    EXPECT_EQ(schema["$schema"], "https://json-schema.org/draft/2020-12/schema");
    const Json& defs = schema["$defs"];
    for (const TypeInfo* t : TypeRegistry::All()) {
        // A type with no prototype is not required to have a definition.
        // StatedDefaultsMatchFreshInstances skips the same types.
        if (Prototypes::Of(*t)) {
            EXPECT_TRUE(defs.contains("component." + t->Name())) << t->Name();
        }
    }
    // The bounds and default checked here also decide samples further down: with a range of 0 to
    // 10, a count of 4 is accepted and 11 is refused.
    const Json& count = defs["component.EveryKind"]["properties"]["count"];
    EXPECT_EQ(count["type"], "integer");
    EXPECT_EQ(count["minimum"], 0);
    EXPECT_EQ(count["maximum"], 10);
    EXPECT_EQ(count["default"], 3);
    EXPECT_EQ(count["description"], "A whole number.");
    EXPECT_EQ(defs["component.EveryKind"]["properties"]["offset"]["default"], Json::array({1, 2}));
    // JSON arrays compare element by element, so the order of the names counts as well as the set
    // of them.
    EXPECT_EQ(defs["enum.Mood"]["enum"], Json::array({"Calm", "Angry", "Sleepy"}));
    EXPECT_EQ(defs["struct.Spawn"]["properties"]["count"]["default"], 1);
}

TEST(ContentSchema, BundledContentValidatesAndChecksClean) {
    const SchemaValidator validator(Json::parse(Schema()));
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kBundled)) {
        // The extension is compared exactly, with its dot and in lower case. Other files in the
        // tree are neither validated nor counted.
        if (entry.path().extension() != ".json") continue;
        ++files;
        for (const auto& e : validator.Validate(ReadJson(entry.path()))) ADD_FAILURE() << entry.path() << e;
    }
    // Without a lower bound on the count, a folder with no JSON files would pass because the loop
    // had nothing to check.
    EXPECT_GE(files, 3);
    for (const auto& e : CheckContent(kBundled)) ADD_FAILURE() << e.ToString();
}

// The schema and the loader agree on what a good and a bad file is.
TEST(ContentSchema, RejectsWhatTheLoaderRejects) {
    const SchemaValidator validator(Json::parse(Schema()));
    // Each entry pairs a document with the verdict expected from both sides. Most bad ones break a
    // single rule, such as "cont" for a property name or 1.5 where a whole number is needed, so a
    // disagreement points at that rule.
    const std::pair<const char*, bool> samples[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "EveryKind", "count": 4, "mood": "Angry",
            "spawns": [{"count": 2}], "weapons": [null, {"damage": 1}], "tint": [1, 0, 0, 0.5]}]}]})", true},
        {R"({"objects": [{"components": [{"type": "EveryKind", "count": "ten"}]}]})", false},
        {R"({"objects": [{"components": [{"type": "EveryKind", "count": 11}]}]})", false},
        {R"({"objects": [{"components": [{"type": "EveryKind", "cont": 1}]}]})", false},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})", false},
        {R"({"objects": [{"components": [{"type": "EveryKind", "mood": "Happy"}]}]})", false},
        {R"({"objects": [{"components": [{"type": "EveryKind", "target": [1, 2]}]}]})", false},
        {R"({"objects": [{"components": [{"type": "EveryKind", "spawns": [{"count": 1.5}]}]}]})", false},
        {R"({"objects": [{"layer": 32}]})", false},
        {R"({"objects": [{"colour": 1}]})", false},
        {R"({"type": "Weapon", "name": "rifle", "spread": [1, 2]})", true},
        {R"({"type": "Weapon", "spread": [100]})", false},
        {R"({"scenes": ["scenes/a.json"]})", true},
    };
    for (const auto& [text, good] : samples) {
        const Json j = Json::parse(text);
        EXPECT_EQ(validator.Validate(j).empty(), good) << text;
        ContentFolder folder;
        // A top-level "type" marks a single record; a document without one is loaded as a scene.
        const bool record = j.contains("type");
        // A document listing scenes is checked against the schema alone, because neither loader
        // call below takes that shape.
        if (j.contains("scenes")) continue;
        // The folder is created anew for each sample, so the fixed name file.json cannot pick up
        // the text of an earlier one.
        folder.Write("file.json", text);
        std::vector<ContentError> errors;
        ContentLibrary library(folder.Dir());
        if (record) {
            library.LoadRecord("file.json", nullptr, errors);
        } else {
            library.LoadScene("file.json", errors);
        }
        EXPECT_EQ(errors.empty(), good) << text;
    }
}

// Compares two values read for the same declared type. The kind picks which member of FieldValue
// carries the value, and structs and lists recurse down to plain kinds. Floats are compared
// exactly, with no tolerance.
bool Same(const ValueType& type, const FieldValue& a, const FieldValue& b) {
    switch (type.kind) {
        case FieldKind::Bool: return a.b == b.b;
        case FieldKind::Int:
        case FieldKind::Enum:
        case FieldKind::LayerMask: return a.i == b.i;
        case FieldKind::Float: return a.f == b.f;
        case FieldKind::String: return a.s == b.s;
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Quaternion:
        // Four slots are compared whatever the kind, so two shorter vectors match only if their
        // unused slots are equal too.
        case FieldKind::Color: return std::equal(a.v, a.v + 4, b.v);
        case FieldKind::Template: return a.tmpl == b.tmpl;
        case FieldKind::Record: return a.shared == b.shared;
        case FieldKind::GameObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef: return a.ref.object == b.ref.object && a.ref.external == b.ref.external;
        case FieldKind::Struct:
            for (std::size_t i = 0; i < a.fields.size(); ++i) {
                if (!Same(a.fields[i].field->Type(), a.fields[i].value[0], b.fields[i].value[0])) return false;
            }
            return a.fields.size() == b.fields.size();
        case FieldKind::List:
            // Sizes are compared before the loop because it indexes both lists by the length of
            // the first.
            if (a.items.size() != b.items.size()) return false;
            for (std::size_t i = 0; i < a.items.size(); ++i) {
                if (!Same(*type.element, a.items[i], b.items[i])) return false;
            }
            return true;
    }
    // Reached only for a kind that has no case above; such a value counts as different, so the
    // defaults test would fail on it.
    return false;
}

// A default stated in a declaration is what the schema shows; it must be what a fresh
// instance really starts with.
TEST(ContentSchema, StatedDefaultsMatchFreshInstances) {
    // Maps any object a reference field points at to an empty target, so no scene is needed to
    // read the fields.
    const FieldValues::Capture none = [](Object*) { return RefTarget{}; };
    int stated = 0;
    for (const TypeInfo* t : TypeRegistry::All()) {
        Component* fresh = Prototypes::Of(*t);
        if (!fresh) continue;
        for (const FieldInfo& f : t->Fields()) {
            if (!f.StatedDefault()) continue;
            ++stated;
            // Both sides go through the same Read with the same type; only the address differs,
            // the declared default here and the prototype's own field below. Any conversion Read
            // makes therefore applies to both.
            const FieldValue declared = FieldValues::Read(f.Type(), f.StatedDefault(), none);
            const FieldValue actual = FieldValues::Read(f.Type(), f.Address(static_cast<void*>(fresh)), none);
            EXPECT_TRUE(Same(f.Type(), declared, actual)) << t->Name() << "." << f.Name();
        }
    }
    // Fails if no field states a default, since the loops would then have compared nothing.
    EXPECT_GT(stated, 0);
}

}  // namespace
}  // namespace host::testing
