/*
 * Feeds broken content files to the loader and checks that each mistake is reported with its file,
 * its place in the JSON and an exact message. A table of bad scenes drives one parameterised test:
 * it writes the files to the harness's folder, loads scenes/a.json, searches LastErrors for the
 * expected entry and checks that the world was left as it was. The remaining tests cover the order
 * of several errors, references into a template that failed to load, the text format, and a loaded
 * scene that survives a failed load. One of them uses CheckContent, which examines a folder
 * without a world.
 */
#include <gtest/gtest.h>

#include "host/content/ContentFixtures.h"
#include "host/content/ContentHarness.h"

namespace host::testing {
namespace {

// One row of the table: the files to write and the single error that must be among those reported.
struct BadContent {
    // This also becomes part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // besides scenes/a.json
    std::string scene;                                      // body of scenes/a.json
    std::string file;                                       // where the error is reported
    // The place inside the file as keys and list indices joined by slashes; it is empty when the
    // file does not parse at all.
    std::string path;
    std::string message;  // the whole message, or its start when it ends in "..."
};

// Wraps the given fields, as raw JSON text, in a scene whose first object carries them on an
// EveryKind component. The text must not be empty, since a comma stands before it. The other roots
// serve the reference rows: "Plain" has no components, and "Twin" exists twice to make a path
// ambiguous.
std::string Component(const std::string& fields) {
    return R"({"objects": [{"name": "Holder", "components": [{"type": "EveryKind", )" + fields +
           R"(}]}, {"name": "Plain"}, {"name": "Twin"}, {"name": "Twin"}]})";
}

// The path prefix of any field passed to Component, so it has to change along with that layout. It
// must stay above kCases, which uses it: globals of one file are initialised from top to bottom.
const std::string kField = "/objects/0/components/0/";

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// An object `levels` deep whose innermost object is `inner`.
std::string Nested(int levels, const std::string& inner) {
    // The innermost object counts as a level, hence levels - 1 wrappers: Nested(3, "{}") gives
    // {"children": [{"children": [{}]}]}. Each wrapper adds an object and an array, so 100 levels
    // are 199 nested brackets, within the limit of 256, and 200 levels are 399.
    return Repeat(R"({"children": [)", levels - 1) + inner + Repeat("]}", levels - 1);
}

// A row names one expected error, though its scene may cause more. The paths for text nested too
// deeply stop after eight steps instead of listing every level. In the row with multiplied
// templates, c.json makes 51 objects with its root, b.json 50 * 51 + 1 = 2551, and a.json would
// make 127551. Its first 39 placements come to 99489 objects; the next one passes 100000, which is
// why the error sits at /children/39.
const BadContent kCases[] = {
    {"BadJson", {}, R"({"objects": [)", "scenes/a.json", "", "bad JSON: parse error at line 1, column 14..."},
    {"NotAScene", {}, R"({"objetcs": []})", "scenes/a.json", "/objetcs", "unknown key \"objetcs\" (a scene has \"name\" and \"objects\")"},
    {"UnknownType", {}, R"({"objects": [{"components": [{"type": "Nope"}]}]})", "scenes/a.json",
     "/objects/0/components/0/type", "unknown component type \"Nope\""},
    {"AbstractType", {}, R"({"objects": [{"components": [{"type": "AbstractKind"}]}]})", "scenes/a.json",
     "/objects/0/components/0/type", "AbstractKind is an abstract component type"},
    {"UnknownField", {}, Component(R"("cont": 1)"), "scenes/a.json", kField + "cont", "unknown field \"cont\" of EveryKind"},
    {"UnknownObjectKey", {}, R"({"objects": [{"colour": [1, 0, 0]}]})", "scenes/a.json", "/objects/0/colour",
     "unknown key \"colour\" of an object"},
    {"TextForInteger", {}, Component(R"("count": "ten")"), "scenes/a.json", kField + "count", "expected integer, got \"ten\""},
    {"FractionForInteger", {}, Component(R"("count": 1.5)"), "scenes/a.json", kField + "count", "expected integer, got 1.5"},
    {"OutOfRange", {}, Component(R"("count": 12)"), "scenes/a.json", kField + "count", "12 is out of range [0, 10]"},
    {"OutOfRangeInList", {}, Component(R"("counts": [1, -1])"), "scenes/a.json", kField + "counts/1",
     "-1 is out of range [0, 10]"},
    {"UnknownEnumName", {}, Component(R"("mood": "Happy")"), "scenes/a.json", kField + "mood",
     "expected one of \"Calm\", \"Angry\", \"Sleepy\", got \"Happy\""},
    {"ShortVector", {}, Component(R"("target": [1, 2])"), "scenes/a.json", kField + "target", "expected [x, y, z], got an array"},
    {"TextForBool", {}, Component(R"("flag": "yes")"), "scenes/a.json", kField + "flag", "expected true or false, got \"yes\""},
    {"BadLayer", {}, R"({"objects": [{"layer": 40}]})", "scenes/a.json", "/objects/0/layer", "40 is not a layer (0-31)"},
    {"DanglingPath", {}, Component(R"("other": "/Nobody")"), "scenes/a.json", kField + "other",
     "dangling reference \"/Nobody\": no object \"Nobody\" in the file's roots"},
    {"DanglingChild", {}, Component(R"("anchor": "Arm/Hand")"), "scenes/a.json", kField + "anchor",
     "dangling reference \"Arm/Hand\": no object \"Arm\" in \".\""},
    {"DanglingId", {}, Component(R"("other": "#gate")"), "scenes/a.json", kField + "other",
     "dangling reference \"#gate\": no object has that id"},
    {"MissingComponent", {}, Component(R"("peer": "/Plain")"), "scenes/a.json", kField + "peer",
     "dangling reference \"/Plain\": the object has no EveryKind"},
    {"AmbiguousPath", {}, Component(R"("others": ["/Twin"])"), "scenes/a.json", kField + "others/0",
     "ambiguous reference \"/Twin\": 2 objects named \"Twin\" in the file's roots (give one an \"id\")"},
    {"DanglingInRecordList", {}, Component(R"("spawns": [{"gate": "/Gone"}])"), "scenes/a.json", kField + "spawns/0/gate",
     "dangling reference \"/Gone\": no object \"Gone\" in the file's roots"},
    {"MissingTemplateFile", {}, Component(R"("spawnTemplate": "templates/none.json")"), "scenes/a.json",
     kField + "spawnTemplate", "missing file templates/none.json"},
    {"MissingPlacedTemplate", {}, R"({"objects": [{"template": "templates/none.json"}]})", "scenes/a.json",
     "/objects/0/template", "missing file templates/none.json"},
    {"PathOutsideContent", {}, Component(R"("spawnTemplate": "../secret.json")"), "scenes/a.json", kField + "spawnTemplate",
     "expected a path inside the content folder, got \"../secret.json\""},
    {"ErrorInsideATemplate",
     {{"templates/bad.json", R"({"components": [{"type": "EveryKind", "speed": "fast"}]})"}},
     Component(R"("spawnTemplate": "templates/bad.json")"), "templates/bad.json", "/components/0/speed",
     "expected number, got \"fast\""},
    {"CycleThroughTemplateFields",
     {{"templates/a.json", R"({"components": [{"type": "EveryKind", "spawnTemplate": "templates/b.json"}]})"},
      {"templates/b.json", R"({"components": [{"type": "EveryKind", "templates": ["templates/a.json"]}]})"}},
     Component(R"("spawnTemplate": "templates/a.json")"), "templates/b.json", "/components/0/templates/0",
     "cycle through templates: templates/a.json -> templates/b.json -> templates/a.json"},
    {"TemplatePlacingItself", {{"templates/self.json", R"({"children": [{"template": "templates/self.json"}]})"}},
     R"({"objects": [{"template": "templates/self.json"}]})", "templates/self.json", "/children/0/template",
     "cycle through templates: templates/self.json -> templates/self.json"},
    {"RecordUsedAsTemplate", {{"records/rifle.json", R"({"type": "Weapon", "name": "rifle"})"}},
     Component(R"("weapon": "records/rifle.json", "spawnTemplate": "records/rifle.json")"), "scenes/a.json",
     kField + "spawnTemplate", "records/rifle.json is a record, not a template"},
    {"WrongRecordType", {{"records/s.json", R"({"type": "Spawn", "count": 2})"}}, Component(R"("weapon": "records/s.json")"),
     "scenes/a.json", kField + "weapon", "records/s.json is a Spawn record, expected Weapon"},
    {"EmptyReference", {}, Component(R"("other": "")"), "scenes/a.json", kField + "other",
     "expected a reference (\"/Path/To/Object\", \"Child\" or \"#id\") or null, got \"\""},
    {"NumberBeyondDouble", {}, Component(R"("speed": 1e999)"), "scenes/a.json", kField + "speed",
     "number overflow parsing '1e999'"},
    {"NumberBeyondFloat", {}, Component(R"("target": [0, 1e300, 0])"), "scenes/a.json", kField + "target/1",
     "1e+300 is out of range"},
    {"NestedPastTheLimit", {}, Component(R"("labels": )" + std::string(300, '[') + std::string(300, ']')),
     "scenes/a.json", kField + "labels/0/0/0", "nests arrays and objects deeper than 256 levels"},
    {"ChildrenNestedPastTheLimit", {}, R"({"objects": [)" + Nested(200, "{}") + "]}",
     "scenes/a.json", "/objects/0/children/0/children/0/children/0", "nests arrays and objects deeper than 256 levels"},
    // 100 levels each: a file stays within the limit, two placed inside a third do not.
    {"TemplatesNestedPastTheLimit",
     {{"templates/t0.json", Nested(100, "{}")},
      {"templates/t1.json", Nested(99, R"({"template": "templates/t0.json"})")},
      {"templates/t2.json", Nested(99, R"({"template": "templates/t1.json"})")}},
     R"({"objects": [{"template": "templates/t2.json"}]})", "templates/t2.json", Repeat("/children/0", 98) + "/template",
     "objects nested deeper than 256 levels"},
    // 50 placements of 50 placements of 50 objects: past the objects one file may hold.
    {"TemplatesMultipliedPastTheLimit",
     {{"templates/c.json", R"({"children": [)" + Repeat("{},", 49) + "{}]}"},
      {"templates/b.json", R"({"children": [)" + Repeat(R"({"template": "templates/c.json"},)", 49) +
                               R"({"template": "templates/c.json"}]})"},
      {"templates/a.json", R"({"children": [)" + Repeat(R"({"template": "templates/b.json"},)", 49) +
                               R"({"template": "templates/b.json"}]})"}},
     R"({"objects": [{"template": "templates/a.json"}]})", "templates/a.json", "/children/39/template",
     "more than 100000 objects in one file"},
    {"UnknownOperation", {}, R"({"objects": [{"name": "Target", "components": [{"type": "EveryKind"}]},
       {"name": "Press", "components": [{"type": "Button", "_bindings": [{"target": "/Target", "operation": "Hti"}]}]}]})",
     "scenes/a.json", "/objects/1/components/0/_bindings/0/operation",
     "unknown operation \"Hti\" of \"/Target\" (its components declare Hit)"},
    {"AmbiguousRootReference", {}, R"({"objects": [{"name": "Target"}, {"name": "Target"},
       {"name": "Press", "components": [{"type": "Button", "_bindings": [{"target": "/Target", "operation": "Hit"}]}]}]})",
     "scenes/a.json", "/objects/2/components/0/_bindings/0/target",
     "ambiguous reference \"/Target\": 2 objects named \"Target\" in the file's roots (give one an \"id\")"},
    {"WrongValueInInlineRecord", {}, Component(R"("weapons": [{"name": "x", "projectile": null, "spread": "wide"}])"),
     "scenes/a.json", kField + "weapons/0/spread", "expected an array, got \"wide\""},
};

// GoogleTest finds this by argument type, so it must stay in the namespace of BadContent. Without
// it a failure would print the raw bytes of the row.
void PrintTo(const BadContent& c, std::ostream* out) { *out << c.name; }

class ContentErrors : public ::testing::TestWithParam<BadContent> {};

TEST_P(ContentErrors, NameFileAndJsonPathAndLoadNothing) {
    const BadContent& c = GetParam();
    ContentHarness h;
    // The extra files must be on disk before the load, because the scene refers to them.
    for (const auto& [rel, text] : c.files) h.folder.Write(rel, text);
    h.folder.Write("scenes/a.json", c.scene);
    // With an object already present, the count below shows a wrongly removed object as well as a
    // wrongly built one.
    h.world.CreateGameObject("Before");
    const std::size_t before = h.world.Objects().size();
    h.LoadNow("scenes/a.json");

    const auto& errors = h.Scenes().LastErrors();
    // Errors carry the full path with forward slashes, while the table holds paths relative to the
    // content folder.
    const std::string wantFile = (h.folder.Dir() / c.file).generic_string();
    const bool prefix = c.message.ends_with("...");
    // Drops the three dots, leaving the start that the message must have. This suits messages
    // whose end comes from the JSON parser.
    const std::string want = prefix ? c.message.substr(0, c.message.size() - 3) : c.message;
    // Any position in the list will do, so a row still passes if its mistake causes further
    // errors.
    const auto match = std::find_if(errors.begin(), errors.end(), [&](const ContentError& e) {
        return e.file == wantFile && e.path == c.path && (prefix ? e.message.starts_with(want) : e.message == want);
    });
    // Gathers all reported errors, so that a failure shows what came instead of the wanted one.
    std::string all;
    for (const auto& e : errors) all += "\n  " + e.ToString();
    EXPECT_NE(match, errors.end()) << "wanted " << c.path << ": " << c.message << "\ngot:" << all;
    EXPECT_EQ(h.world.Objects().size(), before) << "nothing of a bad scene is built";
    // No scene was loaded before, so the name must still be empty.
    EXPECT_EQ(h.Scenes().ActiveSceneName(), "");
}

// The last argument names each test after its row instead of its index, so a single row can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Table, ContentErrors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadContent>& info) { return std::string(info.param.name); });

TEST(ContentErrorReport, EveryErrorOfAFileIsReportedInFileOrder) {
    ContentHarness h;
    // Four mistakes of different kinds in two objects: a wrong type, an unknown enum name, a bad
    // layer and a dangling reference. Loading must go on after each one to find them all.
    h.folder.Write("scenes/a.json", R"({"objects": [
      {"name": "A", "components": [{"type": "EveryKind", "count": "x", "mood": "Odd"}]},
      {"name": "B", "layer": -1, "components": [{"type": "EveryKind", "other": "/C"}]}]})");
    h.LoadNow("scenes/a.json");
    std::vector<std::string> paths;
    for (const auto& e : h.Scenes().LastErrors()) paths.push_back(e.path);
    // The order is that of the text, so the layer of object 1 comes before the reference in its
    // component.
    EXPECT_EQ(paths, (std::vector<std::string>{"/objects/0/components/0/count", "/objects/0/components/0/mood",
                                               "/objects/1/layer", "/objects/1/components/0/other"}));
}

TEST(ContentErrorReport, ReferencesIntoATemplateThatFailedAreCountedAfterItsError) {
    ContentFolder folder;
    folder.Write("game.json", R"({"scenes": ["scenes/a.json"]})");
    // The text breaks off before its brackets are closed, so nothing in this template can be
    // known, neither its children nor any id.
    folder.Write("templates/hero.json", R"({"name": "Hero", "children": [{"name": "Hand")");
    // Three references, "/Hero", "/Hero/Hand" and "#hero", might be satisfied by the unreadable
    // template and cannot be judged. "/Gate/Latch" starts at an object the scene itself defines,
    // so it can be.
    folder.Write("scenes/a.json", R"({"objects": [{"template": "templates/hero.json"}, {"name": "Gate", "id": "gate"},
      {"name": "Cam", "components": [{"type": "EveryKind", "other": "/Hero", "anchor": "/Hero/Hand", "peer": "#hero",
                                      "others": ["/Gate/Latch"]}]}]})");
    const std::vector<ContentError> errors = CheckContent(folder.Dir());
    std::vector<std::string> lines;
    // Cuts off the folder and the slash after it, since the location of the test folder is not
    // fixed.
    for (const auto& e : errors) lines.push_back(e.ToString().substr(folder.Dir().generic_string().size() + 1));
    // One line each for the parse error, the real typo and the count; the indexing below relies on
    // this.
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].starts_with("templates/hero.json: bad JSON: ")) << lines[0];
    // A typo beside the failed file is still a typo.
    EXPECT_EQ(lines[1], R"(scenes/a.json: /objects/2/components/0/others/0: dangling reference "/Gate/Latch": no object "Latch" in "/Gate")");
    // The three undecided references are summed up in one line, so that one broken template does
    // not bury the other errors.
    EXPECT_EQ(lines[2], "scenes/a.json: and 3 references into files that failed to load");
}

TEST(ContentErrorReport, ErrorFormatNamesFileThenPath) {
    const ContentError e{"content/scenes/arena1.json", "/objects/3/components/1/_hpCount", "expected integer, got \"ten\""};
    EXPECT_EQ(e.ToString(), "content/scenes/arena1.json: /objects/3/components/1/_hpCount: expected integer, got \"ten\"");
}

TEST(ContentErrorReport, ABadSceneLeavesTheLoadedSceneRunning) {
    ContentHarness h;
    h.folder.Write("scenes/good.json", R"({"objects": [{"name": "Good"}]})");
    // "Bad" is a valid object; the mistake is in its neighbour. It must not be built all the same.
    h.folder.Write("scenes/bad.json", R"({"objects": [{"name": "Bad"}, {"name": "Worse", "layer": "top"}]})");
    // The sink is in place before the first load, so the single entry expected at the end also
    // shows that the good scene logs nothing.
    auto log = std::make_shared<MemoryLogSink>();
    h.world.GetLog().AddSink(log);
    h.LoadNow("scenes/good.json");
    int loads = 0;
    // Added after the good scene is in, so the counter can only move if the bad load announces
    // itself.
    h.Scenes().sceneLoaded.Add([&](int) { ++loads; });
    h.LoadNow("scenes/bad.json");
    EXPECT_EQ(loads, 0);
    EXPECT_NE(h.world.Find("Good"), nullptr);
    EXPECT_EQ(h.world.Find("Bad"), nullptr);
    // The scene's name is its file name without folder and extension, and it stays that of the
    // last successful load.
    EXPECT_EQ(h.Scenes().ActiveSceneName(), "good");
    ASSERT_EQ(h.Scenes().LastErrors().size(), 1u);
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].kind, LogKind::Error);
    // The log carries the same text as the stored error, so both places tell the reader the same
    // file and path.
    EXPECT_EQ(log->Entries()[0].text, h.Scenes().LastErrors()[0].ToString());
}

}  // namespace
}  // namespace host::testing
