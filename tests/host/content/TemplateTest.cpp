/*
 * Covers creating objects from templates and from live objects through the overloads of
 * Instantiate. TemplateHarness writes one template with references between its own parts, and the
 * tests spawn it in the world, spawn it under a parent, or change a spawned copy and clone that.
 * The recurring check is that references inside a copy lead to that copy's parts, while references
 * leading out of it stay as they were. The last test reads authored values from a template without
 * creating any objects.
 */
#include <gtest/gtest.h>

#include "host/content/ContentFixtures.h"
#include "host/content/ContentHarness.h"
#include "host/content/Instantiate.h"
#include "host/path/Path.h"

namespace host::testing {
namespace {

// A template whose root refers to its own child and to the child's component.
constexpr const char* kZombie = R"({"name": "Zombie", "tag": "Enemy", "layer": 9, "scale": [2, 2, 2],
  "components": [{"type": "EveryKind", "count": 4, "label": "zombie", "anchor": "Head", "peer": "Head",
                  "others": [".", "Head"]}],
  "children": [{"name": "Head", "position": [0, 1.5, 0],
                "components": [{"type": "EveryKind", "label": "head", "enabled": false}]}]})";

// Sets up content holding one loaded template. The file has to be written before LoadTemplate can
// read it, and Scenes().Content() is used only after UseContent.
struct TemplateHarness : ContentHarness {
    Template zombie;
    TemplateHarness() {
        folder.Write("templates/zombie.json", kZombie);
        UseContent();
        std::vector<ContentError> errors;
        zombie = Scenes().Content()->LoadTemplate("templates/zombie.json", errors);
        // Google Test's ASSERT macros cannot be used in a constructor, so a load error is thrown.
        // That stops the test before it works with a template that did not load.
        if (!errors.empty()) throw std::runtime_error(errors.front().ToString());
    }
};

// Compares addresses rather than names, since copies of one template share their names. A
// reference that still led to the template or to a sibling copy would have the right name and the
// wrong address.
void ExpectOwnInnerReferences(GameObject& root) {
    GameObject& head = root.GetTransform().Find("Head")->GetGameObject();
    const EveryKind& e = *root.GetComponent<EveryKind>();
    EXPECT_EQ(e.anchor.Get(), &head.GetTransform());
    EXPECT_EQ(e.peer.Get(), head.GetComponent<EveryKind>());
    // The assertion stops this helper before the indexing below if the list is shorter. The order
    // follows the authored list, where "." is the root itself and "Head" its child.
    ASSERT_EQ(e.others.size(), 2u);
    EXPECT_EQ(e.others[0].Get(), &root);
    EXPECT_EQ(e.others[1].Get(), &head);
}

TEST(Templates, SpawnAtAPlaceWithAuthoredValuesAndOwnReferences) {
    TemplateHarness h;
    GameObject* a = Instantiate(h.world, h.zombie, Vector3(5, 0, 2), Quaternion::Euler(0, 90, 0));
    // A second copy from the same template makes shared references visible: if both led to the
    // same parts, one of the two checks at the end would fail.
    GameObject* b = Instantiate(h.world, h.zombie, Vector3(-5, 0, 0), Quaternion::Identity());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Name(), "Zombie");
    EXPECT_EQ(a->Tag(), "Enemy");
    EXPECT_EQ(a->Layer(), 9);
    EXPECT_EQ(a->GetTransform().Position(), Vector3(5, 0, 2));
    // Rotations are compared by the angle between them, because floating-point rounding makes
    // exact equality too strict.
    EXPECT_LT(Quaternion::Angle(a->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)), 1e-3f);
    // The scale also explains the head's place: its height of 1.5 doubles to 3, and turning about
    // the vertical axis leaves an offset along that axis where it is, giving (5, 3, 2).
    EXPECT_EQ(a->GetTransform().LocalScale(), Vector3(2, 2, 2));
    // The child's local offset is turned and scaled with the root.
    EXPECT_EQ(a->GetTransform().Find("Head")->Position(), Vector3(5, 3, 2));
    const EveryKind& e = *a->GetComponent<EveryKind>();
    EXPECT_EQ(e.count, 4);
    EXPECT_EQ(e.label, "zombie");
    EXPECT_EQ(e.awakeCount, 1) << "awake once Instantiate returns";
    EXPECT_TRUE(e.peerSeenInAwake);
    EXPECT_FALSE(a->GetTransform().Find("Head")->GetGameObject().GetComponent<EveryKind>()->Enabled());
    ExpectOwnInnerReferences(*a);
    ExpectOwnInnerReferences(*b);
}

TEST(Templates, SpawnUnderAParentKeepsTheAuthoredPlacementAsLocal) {
    TemplateHarness h;
    GameObject& parent = h.world.CreateGameObject("Parent");
    parent.GetTransform().SetPosition(Vector3(10, 0, 0));
    // This overload takes no position. The template states none for its root, so the local
    // position is zero and the copy sits at the parent's (10, 0, 0); the head adds 1.5 times 2 in
    // height.
    GameObject* z = Instantiate(h.zombie, &parent.GetTransform());
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(z->GetTransform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(z->GetTransform().Find("Head")->Position(), Vector3(10, 3, 0));
    EXPECT_EQ(Instantiate(Template(), &parent.GetTransform()), nullptr) << "an empty template spawns nothing";
}

TEST(Templates, CloneOfALiveObjectCopiesAuthoredStateAndResetsRunTimeFields) {
    TemplateHarness h;
    GameObject& outside = h.world.CreateGameObject("Outside");
    GameObject& original = *Instantiate(h.world, h.zombie, Vector3(1, 0, 0), Quaternion::Identity());
    GameObject& head = original.GetTransform().Find("Head")->GetGameObject();
    EveryKind& e = *original.GetComponent<EveryKind>();
    // These edits make the live object differ from its template, so values found in the clone must
    // come from the object and not from the authored file.
    e.count = 8;
    e.other = &outside;
    e.weapon = std::make_shared<Weapon>();
    // The reference to the head is buried in a struct inside a list, so retargeting has to reach
    // nested values and not just fields directly on the component.
    e.spawns = {Spawn{2, Mood::Angry, &head}};
    e.hits = 5;
    // Switched off after spawning, so the clone has to take over the object's present state; the
    // template does not mark this child inactive.
    head.SetActive(false);
    original.SetTag("Boss");

    // Cloning a live object returns a reference, while spawning from a template returns a pointer
    // that is null for an empty template.
    GameObject& clone = Instantiate(original, Vector3(0, 0, 7), Quaternion::Identity());
    ASSERT_NE(&clone, &original);
    GameObject& cloneHead = clone.GetTransform().Find("Head")->GetGameObject();
    const EveryKind& c = *clone.GetComponent<EveryKind>();
    EXPECT_EQ(clone.Tag(), "Boss");
    // The position passed in replaces the original's (1, 0, 0) instead of adding to it.
    EXPECT_EQ(clone.GetTransform().Position(), Vector3(0, 0, 7));
    EXPECT_EQ(c.count, 8);
    EXPECT_EQ(c.label, "zombie");
    EXPECT_EQ(c.hits, 0) << "run-time fields start from their defaults";
    EXPECT_EQ(c.awakeCount, 1);
    EXPECT_EQ(c.other.Get(), &outside) << "a reference outside the original is kept";
    // Equal pointers mean both components use one Weapon, so a change to that record shows in
    // both.
    EXPECT_EQ(c.weapon, e.weapon) << "a shared record stays shared";
    ASSERT_EQ(c.spawns.size(), 1u);
    EXPECT_EQ(c.spawns[0].mood, Mood::Angry);
    EXPECT_EQ(c.spawns[0].gate.Get(), &cloneHead) << "a reference into the original names the clone's part";
    EXPECT_FALSE(cloneHead.ActiveSelf());
    EXPECT_FALSE(cloneHead.GetComponent<EveryKind>()->Enabled());
    EXPECT_EQ(cloneHead.GetComponent<EveryKind>()->awakeCount, 0) << "an inactive part does not wake";
    ExpectOwnInnerReferences(clone);
    EXPECT_EQ(e.hits, 5) << "the original is untouched";
}

TEST(Templates, CloneUnderAParentKeepsLocalPlacementAndHostComponents) {
    // The plain harness is enough here: cloning a live object needs no template or content file.
    ContentHarness h;
    GameObject& original = h.world.CreateGameObject("Crate");
    original.GetTransform().SetLocalPosition(Vector3(1, 2, 3));
    original.AddComponent<EveryKind>().label = "crate";
    original.AddComponent<Path>().SetControlPoints({{0, 0, 0}, {0, 0, 4}});
    original.GetComponent<Path>()->SetClosed(true);
    GameObject& parent = h.world.CreateGameObject("Shelf");
    parent.GetTransform().SetPosition(Vector3(0, 10, 0));
    GameObject& clone = Instantiate(original, &parent.GetTransform());
    // The local (1, 2, 3) is kept and the shelf's height of 10 added on top, which gives (1, 12,
    // 3).
    EXPECT_EQ(clone.GetTransform().Position(), Vector3(1, 12, 3));
    EXPECT_EQ(clone.GetComponent<EveryKind>()->label, "crate");
    const Path* path = clone.GetComponent<Path>();
    ASSERT_NE(path, nullptr) << "host components are cloned with their declared fields";
    EXPECT_EQ(path->ControlPoints(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 4}}));
    EXPECT_TRUE(path->IsClosed());
}

TEST(Templates, AuthoredValuesAreReadWithoutSpawning) {
    ContentHarness h;
    h.folder.Write("templates/pickup.json", R"({"name": "Pickup", "children": [{"name": "Trigger",
      "components": [{"type": "EveryKind", "count": 7, "label": "rifle", "other": "..",
                      "weapon": {"name": "rifle", "damage": 12}}]}]})");
    h.folder.Write("templates/plain.json", R"({"name": "Plain"})");
    h.UseContent();
    std::vector<ContentError> errors;
    const Template pickup = h.Scenes().Content()->LoadTemplate("templates/pickup.json", errors);
    const Template plain = h.Scenes().Content()->LoadTemplate("templates/plain.json", errors);
    // The message is built only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    // Draws from a temporary built from the world's generator, so looking at the next number does
    // not use it up. The same expression later must give the same number, or something in between
    // has drawn one.
    const std::uint32_t draw = Random(h.world.GetRandom()).NextUInt();

    // The component sits on the child "Trigger", so Authored has to look below the template's root
    // to find it.
    std::shared_ptr<const EveryKind> item = pickup.Authored<EveryKind>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->count, 7);
    EXPECT_EQ(item->label, "rifle");
    EXPECT_EQ(item->speed, 1.5f) << "unauthored fields keep their defaults";
    ASSERT_NE(item->weapon, nullptr);
    EXPECT_EQ(item->weapon->damage, 12);
    EXPECT_FALSE(item->other) << "references only mean something in a clone";
    EXPECT_EQ(item->awakeCount, 0);
    // The harness world starts without objects, so a count of zero shows that reading the values
    // left none behind.
    EXPECT_EQ(h.world.Objects().size(), 0u);
    EXPECT_EQ(Random(h.world.GetRandom()).NextUInt(), draw) << "no random numbers drawn";

    // The three null results have different causes: the template holds an EveryKind but no
    // DerivedKind, the plain template has no components, and the last template is empty.
    EXPECT_EQ(pickup.Authored<DerivedKind>(), nullptr);
    EXPECT_EQ(plain.Authored<EveryKind>(), nullptr);
    EXPECT_EQ(Template().Authored<EveryKind>(), nullptr);
}

}  // namespace
}  // namespace host::testing
