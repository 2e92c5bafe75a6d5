/*
 * Checks that the world's kept lookup lists and the main camera lookup give the same answers as a
 * plain scan of the world. Each change to the world is followed by a comparison of the fast answer
 * with the slow one, so the scan serves as the reference and few results are written out by hand.
 * Order matters as much as membership, because the first match is also what the single-result
 * lookups return. The camera test asks from inside component hooks too, where the world is halfway
 * through a change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Probe.h"
#include "host/camera/Camera.h"
#include "host/services/Random.h"

namespace host::testing {
namespace {

// Names stand in for pointers so that a failed comparison prints something readable. This only
// proves identity while the probes in a world carry different names, so keep them unique in new
// tests.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& probes) {
    std::vector<std::string> names;
    for (const T* p : probes) names.push_back(p->name);
    return names;
}

// A probe of its own type: in the kept list of Probes and in its own.
class SubProbe : public Probe {
    // Adds no behaviour; only the distinct type matters. A lookup of Probe has to return these as
    // well, in their place among the plain probes.
    RW_COMPONENT(SubProbe)
};

template <class T>
void ExpectTypeAsScan(const World& world, const std::string& after) {
    for (bool inactive : {false, true}) {
        // Compares whole sequences, so a right set in the wrong order fails too.
        EXPECT_EQ(Names(world.AllOfType<T>(inactive)), Names(world.FindObjectsOfType<T>(inactive)))
            << after << (inactive ? ", inactive included" : "");
        // Compares pointers, so here two probes with the same name would still be told apart.
        EXPECT_EQ(world.FirstOfType<T>(inactive), world.FindObjectOfType<T>(inactive)) << after;
    }
}

// For a vector of GameObject pointers this plain function and the template above both fit, and
// overload resolution prefers the non-template. It is needed because an object gives its name
// through Name() and not through a field.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* o : objects) names.push_back(o->Name());
    return names;
}

// The kept lists answer as the world scan does, whatever happened in between.
void ExpectSameAsScan(const World& world, const std::string& after) {
    ExpectTypeAsScan<Probe>(world, after);
    std::vector<GameObject*> scanned;
    // The reference is built by hand from the world's own object list, so it depends on no tag
    // lookup.
    for (const auto& o : world.Objects()) {
        if (o->ActiveInHierarchy() && o->CompareTag("Enemy")) scanned.push_back(o.get());
    }
    EXPECT_EQ(Names(world.FindGameObjectsWithTag("Enemy")), Names(scanned)) << after;
    // With no match the expected answer is null; otherwise it is the earliest object in world
    // order, not the one tagged first.
    EXPECT_EQ(world.FindWithTag("Enemy"), scanned.empty() ? nullptr : scanned.front()) << after;
}

TEST(Lookup, KeptListsAnswerAsTheWorldScanThroughEveryChange) {
    World world;
    std::vector<GameObject*> objects;
    auto probe = [&](GameObject& o, std::string name) { o.AddComponent<Probe>().name = std::move(name); };
    for (int i = 0; i < 6; ++i) {
        objects.push_back(&world.CreateGameObject("o" + std::to_string(i)));
        // Only o0, o2 and o4 start with a probe, which leaves o1 and o3 free to receive things
        // later.
        if (i % 2 == 0) probe(*objects.back(), "p" + std::to_string(i));
    }
    ExpectSameAsScan(world, "first lookup lists the world");
    // From here on the order of adding differs from the order of listing: this probe is added
    // before the next one but belongs after it, since o1 comes after o0.
    probe(*objects[1], "late on an older object");
    probe(*objects[0], "second on the first object");
    // o3 is tagged before o1, yet FindWithTag has to answer o1.
    objects[3]->SetTag("Enemy");
    objects[1]->SetTag("Enemy");
    ExpectSameAsScan(world, "added to older objects, tagged out of order");
    // GetComponent gives the first match, so this is p0 and not the probe added second. The same
    // call below destroys p0.
    objects[0]->GetComponent<Probe>()->SetEnabled(false);
    // o1 keeps its tag but drops out of the tag lookup, so the first "Enemy" becomes o3.
    objects[1]->SetActive(false);
    ExpectSameAsScan(world, "disabled and deactivated");
    // Destroyed things leave the world only during Step, so the lookups are compared once while
    // the removals are pending and once after they are done.
    world.Destroy(objects[2]);
    world.Destroy(*objects[0]->GetComponent<Probe>());
    ExpectSameAsScan(world, "destroyed but not yet gone");
    world.Step();
    ExpectSameAsScan(world, "destroyed and gone");
    objects[3]->SetTag("Untagged");
    objects[4]->SetTag("Enemy");
    GameObject& child = world.CreateGameObject("child", &objects[4]->GetTransform());
    probe(child, "child");
    child.SetTag("Enemy");
    ExpectSameAsScan(world, "retagged, a child added");
    // Written out by hand to pin the order itself. p0 was destroyed and p2 went with o2; the probe
    // on the deactivated o1 still counts because inactive ones are asked for.
    EXPECT_EQ(Names(world.AllOfType<Probe>(true)),
              (std::vector<std::string>{"second on the first object", "late on an older object", "p4", "child"}));
}

// Many comings and goings, also on older objects and of a type in two lists, so the lists fill
// with removed entries and are swept several times.
TEST(Lookup, KeptListsAnswerAsTheWorldScanThroughLongChurn) {
    World world;
    // A fixed seed keeps the sequence of changes the same from run to run, so a failing frame
    // number can be looked up again.
    Random random(7);
    std::vector<GameObject*> objects;
    int made = 0;
    auto add = [&](GameObject& o) {
        // Both branches yield a Probe reference, so the code after it need not know which type was
        // made.
        Probe& p = random.Range(0, 3) == 0 ? o.AddComponent<SubProbe>() : o.AddComponent<Probe>();
        // The running number keeps the names unique, which the comparison by name relies on.
        p.name = "p" + std::to_string(made++);
    };
    // The upper bound is the size itself, so Range has to exclude it for the index to stay valid.
    // The vector must not be empty.
    auto pick = [&] { return objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))]; };
    for (int i = 0; i < 40; ++i) {
        objects.push_back(&world.CreateGameObject("o"));
        add(*objects.back());
    }
    ExpectSameAsScan(world, "listed");
    ExpectTypeAsScan<SubProbe>(world, "listed");
    for (int frame = 0; frame < 60; ++frame) {
        const std::string when = "frame " + std::to_string(frame);
        for (int k = 0; k < 4; ++k) {
            // A reference to the slot, so that the new object replaces the destroyed one in it.
            // The vector stays at 40 entries and holds no object from an earlier frame that is
            // already gone.
            GameObject*& gone = objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))];
            world.Destroy(gone);
            gone = &world.CreateGameObject("o");
            add(*gone);
        }
        add(*pick());  // on an older object: goes between the others
        // The picked object may have lost its probe in an earlier frame, hence the null check.
        if (Probe* p = pick()->GetComponent<Probe>()) world.Destroy(*p);
        if (Probe* p = pick()->GetComponent<Probe>()) p->SetEnabled(!p->Enabled());
        GameObject* o = pick();
        o->SetActive(!o->ActiveSelf());
        ExpectSameAsScan(world, when + ", before its end");
        ExpectTypeAsScan<SubProbe>(world, when + ", before its end");
        world.Step();
        ExpectSameAsScan(world, when);
        ExpectTypeAsScan<SubProbe>(world, when);
    }
}

TEST(Lookup, MainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
    World world;
    world.CreateGameObject("plain").AddComponent<Camera>();
    GameObject& off = world.CreateGameObject("off");
    off.SetTag("MainCamera");
    off.AddComponent<Camera>().SetEnabled(false);
    // One camera is enabled but untagged, the other tagged but disabled, so neither condition
    // alone is enough.
    EXPECT_EQ(Camera::Main(world), nullptr);
    GameObject& eye = world.CreateGameObject("eye");
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &camera);
    off.GetComponent<Camera>()->SetEnabled(true);
    // "off" was created before "eye", so it takes over as soon as its camera is enabled, although
    // "eye" was already the answer.
    EXPECT_EQ(Camera::Main(world)->GetGameObject().Name(), "off");
    world.Destroy(off);
    world.Step();
    EXPECT_EQ(Camera::Main(world), &camera);
}

// What a scan of the world in listing order answers for the main camera.
Camera* ScannedMain(const World& world) {
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        // The first hit in listing order wins, which is the rule Camera::Main is measured against.
        if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

// Asks for the main camera from inside the hooks that run while its neighbours change.
class MainAsker : public Component {
    RW_COMPONENT(MainAsker)
public:
    std::vector<std::string>* wrong = nullptr;

protected:
    void OnEnable() override { Check("OnEnable"); }
    void OnDisable() override { Check("OnDisable"); }
    void OnDestroy() override { Check("OnDestroy"); }

private:
    void Check(const char* hook) {
        // Only a disagreement is recorded, as in "first.OnDisable", so an empty list means that
        // the hooks saw matching answers.
        if (Camera::Main(GetWorld()) != ScannedMain(GetWorld())) wrong->push_back(GetGameObject().Name() + "." + hook);
    }
};

TEST(Lookup, MainCameraStaysTheScansAnswerThroughChanges) {
    std::vector<std::string> wrong;  // outlives the world: the askers' hooks run as it goes
    World world;
    auto camera = [&](const char* name, bool tagged, Transform* parent = nullptr) -> GameObject& {
        GameObject& o = world.CreateGameObject(name, parent);
        o.AddComponent<MainAsker>().wrong = &wrong;  // before the camera: its hooks see the camera still on
        if (tagged) o.SetTag("MainCamera");
        o.AddComponent<Camera>();
        return o;
    };
    // Created first on purpose: once it gets a camera, that camera comes before the others in
    // listing order.
    GameObject& early = world.CreateGameObject("early");  // tagged, gets a camera later
    early.SetTag("MainCamera");
    GameObject& rig = world.CreateGameObject("rig");
    GameObject& first = camera("first", true, &rig.GetTransform());
    camera("plain", false);
    GameObject& second = camera("second", true);
    Camera& firstCamera = *first.GetComponent<Camera>();
    GameObject* late = nullptr;

    // The steps build on each other and must run in this order. For example, `late` is null until
    // "a camera made after" fills it, and a later step destroys that object. The lambdas capture
    // by reference, so they see such values as they are when the step runs.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"first disabled", [&] { firstCamera.SetEnabled(false); }},
        {"first enabled", [&] { firstCamera.SetEnabled(true); }},
        {"first's object deactivated", [&] { first.SetActive(false); }},
        {"first's object activated", [&] { first.SetActive(true); }},
        {"first's parent deactivated", [&] { rig.SetActive(false); }},
        {"first's parent activated", [&] { rig.SetActive(true); }},
        {"first retagged", [&] { first.SetTag("Untagged"); }},
        {"first tagged again", [&] { first.SetTag("MainCamera"); }},
        {"plain tagged", [&] { world.Find("plain")->SetTag("MainCamera"); }},
        {"plain untagged", [&] { world.Find("plain")->SetTag("Player"); }},
        {"a camera made after", [&] { late = &camera("late", true); }},
        {"a camera added to an older object", [&] { early.AddComponent<Camera>(); }},
        {"that camera disabled", [&] { early.GetComponent<Camera>()->SetEnabled(false); }},
        {"that camera enabled", [&] { early.GetComponent<Camera>()->SetEnabled(true); }},
        {"the older object destroyed", [&] { world.Destroy(early); }},
        {"frame end", [&] { world.Step(); }},
        {"first's camera destroyed", [&] { world.Destroy(firstCamera); }},
        {"frame end", [&] { world.Step(); }},
        {"second destroyed with the camera after it", [&] {
             world.Destroy(second);
             world.Destroy(late);
         }},
        {"frame end", [&] { world.Step(); }},
        {"a camera made in a batch", [&] {
             world.BeginBatch();
             camera("batched", true);
             world.EndBatch();
         }},
        {"first destroyed", [&] { world.Destroy(first); }},
        {"frame end", [&] { world.Step(); }},
    };
    // Asserts the starting point, so the steps don't run from a wrong one.
    ASSERT_EQ(Camera::Main(world), &firstCamera);
    for (const auto& [name, change] : steps) {
        change();
        EXPECT_EQ(Camera::Main(world), ScannedMain(world)) << "after " << name;
    }
    // By now the cameras of early, first, second and late are gone and plain is tagged "Player",
    // which leaves only this one.
    EXPECT_EQ(Camera::Main(world)->GetGameObject().Name(), "batched");
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

}  // namespace
}  // namespace host::testing
