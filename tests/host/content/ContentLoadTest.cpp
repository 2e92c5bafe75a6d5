/*
 * Loads small JSON scenes through the scene manager and checks the objects and components that
 * come out. A test writes its files into the harness's temporary folder and then calls LoadNow,
 * which sets up the content if needed, requests the scene and steps the world one frame. The files
 * must therefore exist before that call, and objects can be looked up only after it. References
 * are compared by address, which proves that they point at the instances living in this world.
 */
#include <gtest/gtest.h>

#include "host/content/ContentFixtures.h"
#include "host/content/ContentHarness.h"

namespace host::testing {
namespace {

// The root object is "Bullet" while the file is bullet.json, so the later Name check can tell the
// object's name from the file's.
constexpr const char* kBullet = R"({"name": "Bullet", "components": [{"type": "EveryKind", "count": 9}]})";
constexpr const char* kRifle = R"({"type": "Weapon", "name": "rifle", "damage": 25,
    "projectile": "templates/bullet.json", "spread": [-5, 0, 5]})";

// The values written for the holder's plain fields differ from the fixture's defaults, so a
// skipped field would fail its check: count is 7 here against a default of 3, and mood is Angry
// against Sleepy.
TEST(ContentLoad, EveryFieldKindArrivesFromASceneFile) {
    ContentHarness h;
    h.folder.Write("templates/bullet.json", kBullet);
    h.folder.Write("records/rifle.json", kRifle);
    // References appear in four forms: "/Target" starts at the scene's top level, "Child" walks
    // down from the holder, "#target" goes by id and "." is the holder itself. Target and Child
    // are written after the component that names them, so the references cannot be resolved while
    // that component is being read.
    h.folder.Write("scenes/every.json", R"({"objects": [
      {"name": "Holder", "id": "holder", "tag": "Player", "layer": 8,
       "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "EveryKind",
         "flag": true, "count": 7, "speed": 2.25, "label": "hello", "mood": "Angry",
         "offset": [3, 4], "target": [5, 6, 7], "turn": [10, 20, 30], "tint": [0.5, 0.25, 0.125],
         "other": "/Target", "anchor": "Child", "peer": "#target",
         "spawnTemplate": "templates/bullet.json",
         "spawn": {"count": 4, "mood": "Sleepy", "gate": "/Target"},
         "weapon": "records/rifle.json",
         "flags": [true, false, true], "counts": [1, 2], "labels": ["a", "b"], "moods": ["Calm", "Sleepy"],
         "points": [[1, 0, 0], [0, 1, 0]], "others": ["/Target", null, "Child"], "peers": ["/Target", "."],
         "templates": ["templates/bullet.json", null],
         "spawns": [{"count": 2}, {"mood": "Angry", "gate": "#holder"}],
         "weapons": ["records/rifle.json", {"name": "inline", "damage": 3}]}],
       "children": [{"name": "Child", "active": false}]},
      {"name": "Target", "id": "target", "components": [{"type": "EveryKind", "enabled": false}]}
    ]})");
    h.LoadNow("scenes/every.json");
    ASSERT_TRUE(h.Errors().empty()) << h.Errors().front();

    // The pointers below are dereferenced unchecked, so the error check above has to be an ASSERT
    // that ends the test when the scene did not load.
    GameObject& holder = *h.world.Find("Holder");
    GameObject& target = *h.world.Find("Target");
    GameObject& child = holder.GetTransform().Find("Child")->GetGameObject();
    const EveryKind& e = *holder.GetComponent<EveryKind>();
    const EveryKind& t = *target.GetComponent<EveryKind>();

    EXPECT_EQ(holder.Tag(), "Player");
    EXPECT_EQ(holder.Layer(), 8);
    EXPECT_EQ(holder.GetTransform().Position(), Vector3(1, 2, 3));
    // Rotations are compared by the angle between them, because the conversion from Euler degrees
    // rounds.
    EXPECT_LT(Quaternion::Angle(holder.GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(holder.GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(child.ActiveSelf());
    EXPECT_FALSE(t.Enabled());

    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, 7);
    EXPECT_FLOAT_EQ(e.speed, 2.25f);
    EXPECT_EQ(e.label, "hello");
    EXPECT_EQ(e.mood, Mood::Angry);
    EXPECT_EQ(e.offset, Vector2(3, 4));
    EXPECT_EQ(e.target, Vector3(5, 6, 7));
    EXPECT_LT(Quaternion::Angle(e.turn, Quaternion::Euler(10, 20, 30)), 1e-3f);
    // Three numbers are written for the tint, and alpha is filled in as 1.
    EXPECT_EQ(e.tint, Color(0.5f, 0.25f, 0.125f, 1));
    EXPECT_EQ(e.other.Get(), &target);
    EXPECT_EQ(e.anchor.Get(), &child.GetTransform());
    // The id names an object, but the field holds a component: the field's type selects the
    // EveryKind on that object.
    EXPECT_EQ(e.peer.Get(), &t);
    ASSERT_TRUE(e.spawnTemplate);
    EXPECT_EQ(e.spawnTemplate.Path(), "templates/bullet.json");
    EXPECT_EQ(e.spawnTemplate.Name(), "Bullet");
    EXPECT_EQ(e.spawn.count, 4);
    EXPECT_EQ(e.spawn.mood, Mood::Sleepy);
    EXPECT_EQ(e.spawn.gate.Get(), &target);
    ASSERT_TRUE(e.weapon);
    EXPECT_EQ(e.weapon->name, "rifle");
    EXPECT_EQ(e.weapon->damage, 25);
    EXPECT_EQ(e.weapon->spread, (std::vector<float>{-5, 0, 5}));
    EXPECT_EQ(e.weapon->projectile, e.spawnTemplate) << "one file, one loaded template";

    EXPECT_EQ(e.flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(e.counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e.moods, (std::vector<Mood>{Mood::Calm, Mood::Sleepy}));
    EXPECT_EQ(e.points, (std::vector<Vector3>{{1, 0, 0}, {0, 1, 0}}));
    // A null entry keeps its place as an empty reference, so Child is still at index 2.
    ASSERT_EQ(e.others.size(), 3u);
    EXPECT_EQ(e.others[0].Get(), &target);
    EXPECT_EQ(e.others[1].Get(), nullptr);
    EXPECT_EQ(e.others[2].Get(), &child);
    ASSERT_EQ(e.peers.size(), 2u);
    EXPECT_EQ(e.peers[0].Get(), &t);
    // In a list of component references, "." leads back to the very component that holds the list.
    EXPECT_EQ(e.peers[1].Get(), &e);
    ASSERT_EQ(e.templates.size(), 2u);
    EXPECT_EQ(e.templates[0], e.spawnTemplate);
    EXPECT_FALSE(e.templates[1]);
    ASSERT_EQ(e.spawns.size(), 2u);
    EXPECT_EQ(e.spawns[0].count, 2);
    EXPECT_EQ(e.spawns[0].mood, Mood::Calm) << "unwritten fields keep their defaults";
    // The second entry writes only mood and gate, so count stays at the record's initial 1.
    EXPECT_EQ(e.spawns[1].count, 1);
    EXPECT_EQ(e.spawns[1].gate.Get(), &holder);
    ASSERT_EQ(e.weapons.size(), 2u);
    EXPECT_EQ(e.weapons[0], e.weapon) << "records are shared, not copied";
    // A record field takes either a file path or an object written in place; this list mixes the
    // two.
    EXPECT_EQ(e.weapons[1]->name, "inline");
    EXPECT_EQ(e.weapons[1]->damage, 3);

    // Unwritten fields of the second component are its defaults.
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(t.label, "none");
    EXPECT_EQ(t.mood, Mood::Sleepy);
    EXPECT_EQ(t.offset, Vector2(1, 2));
}

// DerivedKind extends its base's declaration, while PlainDerivedKind has no Describe of its own;
// both must accept keys that EveryKind declares.
TEST(ContentLoad, DerivedTypesTakeTheirBasesFields) {
    ContentHarness h;
    h.folder.Write("scenes/a.json", R"({"objects": [
      {"name": "D", "components": [{"type": "DerivedKind", "count": 6, "extra": 2}]},
      {"name": "P", "components": [{"type": "PlainDerivedKind", "label": "plain"}]}]})");
    h.LoadNow("scenes/a.json");
    ASSERT_TRUE(h.Errors().empty()) << h.Errors().front();
    EXPECT_EQ(h.Find<DerivedKind>("D").count, 6);
    EXPECT_EQ(h.Find<DerivedKind>("D").extra, 2);
    EXPECT_EQ(h.Find<PlainDerivedKind>("P").label, "plain");
    // This order follows from DerivedKind::Describe calling the base's Describe before it adds
    // "extra".
    const auto& fields = TypeOf<DerivedKind>().Fields();
    EXPECT_EQ(fields.front().Name(), "flag") << "the base's fields come first";
    EXPECT_EQ(fields.back().Name(), "extra");
}

// The two objects refer to each other, so whichever wakes first needs the other to exist already.
// The fixture records inside Awake whether its peer was set; looking at peer after the load could
// not show when it was filled in.
TEST(ContentLoad, ReferencesResolveBeforeAnyAwake) {
    ContentHarness h;
    h.folder.Write("scenes/a.json", R"({"objects": [
      {"name": "First", "components": [{"type": "EveryKind", "peer": "/Second"}]},
      {"name": "Second", "components": [{"type": "EveryKind", "peer": "/First"}]}]})");
    h.LoadNow("scenes/a.json");
    EXPECT_TRUE(h.Find<EveryKind>("First").peerSeenInAwake) << "a reference to a later object is set before Awake";
    EXPECT_TRUE(h.Find<EveryKind>("Second").peerSeenInAwake);
}

// From A, "../B/Leaf" goes up to Root, down to B and on to Leaf. Starting at Root or at the
// scene's top level would not reach it. For a transform field, "." gives A's own transform.
TEST(ContentLoad, RelativePathsWalkFromTheObjectHoldingTheField) {
    ContentHarness h;
    h.folder.Write("scenes/a.json", R"({"objects": [
      {"name": "Root", "children": [
        {"name": "A", "components": [{"type": "EveryKind", "other": "../B/Leaf", "anchor": "."}]},
        {"name": "B", "children": [{"name": "Leaf"}]}]}]})");
    h.LoadNow("scenes/a.json");
    ASSERT_TRUE(h.Errors().empty()) << h.Errors().front();
    GameObject& a = h.world.Find("Root")->GetTransform().Find("A")->GetGameObject();
    const EveryKind& e = *a.GetComponent<EveryKind>();
    EXPECT_EQ(e.other.Get(), &h.world.Find("Root")->GetTransform().Find("B/Leaf")->GetGameObject());
    EXPECT_EQ(e.anchor.Get(), &a.GetTransform());
}

// Z1 overrides part of the template and Z2 overrides none of its components, so comparing the two
// shows both the merge and that one placement does not leak into the next.
TEST(ContentLoad, APlacedTemplateTakesOverridesAndKeepsItsInnerReferences) {
    ContentHarness h;
    h.folder.Write("templates/zombie.json", R"({"name": "Zombie", "components": [
        {"type": "EveryKind", "count": 2, "label": "zombie", "anchor": "Head"}],
      "children": [{"name": "Head"}]})");
    h.folder.Write("scenes/a.json", R"({"objects": [
      {"name": "Marker"},
      {"template": "templates/zombie.json", "name": "Z1", "position": [4, 0, 0],
       "components": [{"type": "EveryKind", "count": 5, "other": "/Marker"}]},
      {"template": "templates/zombie.json", "name": "Z2"}]})");
    h.LoadNow("scenes/a.json");
    ASSERT_TRUE(h.Errors().empty()) << h.Errors().front();
    GameObject& z1 = *h.world.Find("Z1");
    GameObject& z2 = *h.world.Find("Z2");
    const EveryKind& e1 = *z1.GetComponent<EveryKind>();
    const EveryKind& e2 = *z2.GetComponent<EveryKind>();
    EXPECT_EQ(z1.Components().size(), 1u) << "an override of the root's component adds none";
    // The template says count 2 and label "zombie". Z1 writes only count 5, so its count is
    // replaced and its label survives.
    EXPECT_EQ(e1.count, 5);
    EXPECT_EQ(e1.label, "zombie");
    EXPECT_EQ(e1.other.Get(), h.world.Find("Marker"));
    EXPECT_EQ(z1.GetTransform().Position(), Vector3(4, 0, 0));
    // Z2 is placed after Z1 from the same file and still gets 2, so Z1's override did not alter
    // the loaded template.
    EXPECT_EQ(e2.count, 2);
    // "Head" is written once in the template, yet each placement must point at the Head below its
    // own root and not at one shared object.
    EXPECT_EQ(e1.anchor.Get(), z1.GetTransform().Find("Head"));
    EXPECT_EQ(e2.anchor.Get(), z2.GetTransform().Find("Head"));
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

// The "object" key is a path from the placed root to the part that the entry applies to. Slide
// already has an EveryKind, so its entry merges into it; Jump has none, so its entry adds one.
TEST(ContentLoad, AComponentEntryNamingAPartOverridesThatPartOfThePlacedTemplate) {
    ContentHarness h;
    h.folder.Write("templates/runner.json", R"({"name": "Runner", "children": [
        {"name": "Moves", "children": [{"name": "Jump"}, {"name": "Slide", "components": [
          {"type": "EveryKind", "count": 2, "label": "slide", "anchor": "."}]}]},
        {"name": "Body"}]})");
    // The placement gives no name, so the object keeps the template's "Runner". From Jump,
    // "../../Body" goes up to Moves, up to Runner and down to Body.
    h.folder.Write("scenes/a.json", R"({"objects": [
      {"name": "Marker"},
      {"template": "templates/runner.json", "components": [
        {"type": "EveryKind", "object": "Moves/Slide", "count": 5, "other": "/Marker"},
        {"type": "EveryKind", "object": "Moves/Jump", "other": "../../Body", "anchor": "."}]}]})");
    h.LoadNow("scenes/a.json");
    ASSERT_TRUE(h.Errors().empty()) << h.Errors().front();
    Transform& runner = h.world.Find("Runner")->GetTransform();
    const EveryKind& slide = *runner.Find("Moves/Slide")->GetGameObject().GetComponent<EveryKind>();
    EXPECT_EQ(slide.count, 5);
    EXPECT_EQ(slide.label, "slide");
    EXPECT_EQ(slide.other.Get(), h.world.Find("Marker"));
    EXPECT_EQ(slide.anchor.Get(), runner.Find("Moves/Slide"));
    // Still one component: the entry changed the existing one instead of adding a second.
    EXPECT_EQ(runner.Find("Moves/Slide")->GetGameObject().Components().size(), 1u);
    // A part without that component gets one, and its references walk from the part.
    const EveryKind* jump = runner.Find("Moves/Jump")->GetGameObject().GetComponent<EveryKind>();
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->other.Get(), &runner.Find("Body")->GetGameObject());
    EXPECT_EQ(jump->anchor.Get(), runner.Find("Moves/Jump"));
    // Entries aimed at a part must leave nothing on the root.
    EXPECT_EQ(runner.GetGameObject().Components().size(), 0u);
}

// Covers a missing part, an ambiguous one, an object that places no template, and a value that is
// not a string. The expected text includes the JSON pointer to the "object" key, so the message
// leads to the exact entry.
TEST(ContentLoad, APartThatIsNotThereIsAnErrorAtItsEntry) {
    const struct {
        const char* object;
        const char* expected;
    } cases[] = {
        {R"({"template": "templates/t.json", "components": [{"type": "EveryKind", "object": "Nope"}]})",
         "scenes/a.json: /objects/0/components/0/object: no part \"Nope\" of the placed template"},
        {R"({"template": "templates/t.json", "components": [{"type": "EveryKind", "object": "Twin"}]})",
         "scenes/a.json: /objects/0/components/0/object: ambiguous part \"Twin\" of the placed template: 2 objects named \"Twin\""},
        {R"({"name": "Plain", "children": [{"name": "A"}], "components": [{"type": "EveryKind", "object": "A"}]})",
         "scenes/a.json: /objects/0/components/0/object: \"object\" names a part of a placed template, and this object places none"},
        {R"({"template": "templates/t.json", "components": [{"type": "EveryKind", "object": 3}]})",
         "scenes/a.json: /objects/0/components/0/object: expected the path of a part of the placed template"},
    };
    // A new harness per case gives an empty folder and world, so the single error counted below
    // belongs to this case alone.
    for (const auto& c : cases) {
        ContentHarness h;
        // The two children called Twin are what makes that name ambiguous.
        h.folder.Write("templates/t.json", R"({"name": "T", "children": [{"name": "A"}, {"name": "Twin"}, {"name": "Twin"}]})");
        h.folder.Write("scenes/a.json", std::string(R"({"objects": [)") + c.object + "]}");
        h.LoadNow("scenes/a.json");
        ASSERT_EQ(h.Errors().size(), 1u) << c.object;
        // The expected text is searched for within the message, so anything printed ahead of
        // "scenes/a.json" does not matter.
        EXPECT_NE(h.Errors().front().find(c.expected), std::string::npos) << h.Errors().front();
    }
}

}  // namespace
}  // namespace host::testing
