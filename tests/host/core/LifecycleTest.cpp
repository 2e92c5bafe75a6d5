/*
 * Fixes the order in which components receive their hooks, from Awake to OnDestroy, and when
 * objects come into being and go. Probes write each hook to a journal, and the tests compare whole
 * journals or their last entries. Callbacks such as onUpdate let a test create or destroy things
 * in the middle of a frame. Other tests cover delayed destruction, searches through the hierarchy,
 * and faults in hooks and routines. A journal is declared before its world so that it still exists
 * during teardown.
 */
#include <gtest/gtest.h>

#include <utility>

#include "Probe.h"

namespace host::testing {
namespace {

using Journal = std::vector<std::string>;

// Returns a probe that has already recorded its Awake, and its OnEnable if the object is active.
// The journal is kept by address, so it must outlive the probe. Inside a batch opened by the
// caller the hooks may still be waiting.
Probe& AddProbe(GameObject& o, Journal& j, std::string name) {
    // Awake runs inside AddComponent, before the journal could be attached: wake inside a batch.
    o.GetWorld().BeginBatch();
    Probe& p = o.AddComponent<Probe>();
    p.journal = &j;
    p.name = std::move(name);
    o.GetWorld().EndBatch();
    return p;
}

TEST(Lifecycle, HooksRunInFrameOrderOverTheFirstFrames) {
    Journal j;
    World world;
    world.GetTime().SetFrameTime(0.02f);  // exactly one fixed step per frame
    GameObject& o = world.CreateGameObject("a");
    AddProbe(o, j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    j.clear();
    world.Step();
    EXPECT_EQ(j, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    j.clear();
    world.Step();
    EXPECT_EQ(j, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.GetTime().SetFrameTime(0.02f);
    GameObject& o = world.CreateGameObject("a");
    Probe& a = AddProbe(o, j, "a");
    bool done = false;
    a.onUpdate = [&](Probe& self) {
        // Swaps the flag to true and returns its old value, so only the first update adds the
        // second probe; without it, one more would be added every frame.
        if (std::exchange(done, true)) return;
        AddProbe(self.GetGameObject(), j, "b");
    };
    j.clear();
    world.Step();
    // The new probe wakes at once, in the middle of the update, but gets no LateUpdate in the same
    // frame. Its Start opens the next one.
    EXPECT_EQ(j, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    j.clear();
    world.Step();
    EXPECT_EQ(j, (Journal{"b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                          "b.LateUpdate"}));
}

TEST(Lifecycle, BatchWakesEveryAwakeBeforeAnyOnEnable) {
    Journal j;
    World world;
    world.BeginBatch();
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b", &a.GetTransform());
    for (auto [o, n] : {std::pair{&a, "a"}, std::pair{&b, "b"}}) {
        Probe& p = o->AddComponent<Probe>();
        p.journal = &j;
        p.name = n;
    }
    // Awake is held back until EndBatch, which also gives the loop time to attach the journals.
    EXPECT_TRUE(j.empty());
    world.EndBatch();
    // With Awake finished everywhere before the first OnEnable, an OnEnable can rely on other
    // objects of the batch being awake.
    EXPECT_EQ(j, (Journal{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentGetsNoHooksButItsRoutineGoesOn) {
    Journal j;
    World world;
    GameObject& o = world.CreateGameObject("a");
    Probe& p = AddProbe(o, j, "a");
    world.Step();
    int ticks = 0;
    struct Ticker {
        static Routine Run(int* n) {
            for (;;) {
                ++*n;
                co_await NextFrame{};
            }
        }
    };
    // The routine counts once as it starts and once in each of the three frames, which makes 4
    // although the component is disabled throughout.
    p.StartRoutine(Ticker::Run(&ticks));
    j.clear();
    p.SetEnabled(false);
    world.StepFrames(3);
    // The single entry also shows that Update, FixedUpdate and LateUpdate stay silent for a
    // disabled component.
    EXPECT_EQ(j, (Journal{"a.OnDisable"}));
    EXPECT_EQ(ticks, 4);
    p.SetEnabled(true);
    EXPECT_EQ(j.back(), "a.OnEnable");
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndStartsWhenEnabled) {
    Journal j;
    World world;
    GameObject& parent = world.CreateGameObject("p");
    parent.SetActive(false);
    GameObject& child = world.CreateGameObject("c", &parent.GetTransform());
    // No batch is needed here: the parent is inactive, so Awake does not run inside AddComponent
    // and the journal can be attached afterwards.
    Probe& p = child.AddComponent<Probe>();
    p.journal = &j;
    p.name = "c";
    world.Step();
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    world.Step();
    // The two entries from activation fill places 0 and 1, so the first hook of this step is at 2.
    EXPECT_EQ(j[2], "c.Start");
    parent.SetActive(false);
    EXPECT_EQ(j.back(), "c.OnDisable");
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndHandlesReadEmpty) {
    Journal j;
    World world;
    GameObject& parent = world.CreateGameObject("p");
    GameObject& child = world.CreateGameObject("c", &parent.GetTransform());
    Probe& p = AddProbe(child, j, "c");
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<Probe> probeRef = p;
    Ref<Transform> transformRef = child.GetTransform();
    bool done = false;
    // The destruction is asked for from within the update of a component that is itself about to
    // go, so the object has to stay alive while its own code is running.
    p.onUpdate = [&](Probe&) {
        if (std::exchange(done, true)) return;
        world.Destroy(parent);
        // Still readable for the rest of the frame.
        EXPECT_TRUE(childRef);
        EXPECT_TRUE(childRef->IsDestroying());
    };
    world.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(j.back(), "c.OnDestroy");
    EXPECT_EQ(j[j.size() - 2], "c.OnDisable");
    // Only the parent was named in the call; the empty list shows that its child went with it.
    EXPECT_TRUE(world.Objects().empty());
    // A newer object reusing the slot is not seen through the stale handle.
    world.CreateGameObject("new");
    EXPECT_FALSE(parentRef);
}

TEST(Lifecycle, ObjectsAndHooksKeepCreationOrderWhileObjectsComeAndGo) {
    Journal j;
    World world;
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 12; ++i) {
        objects.emplace_back(world.CreateGameObject("o" + std::to_string(i)));
        AddProbe(*objects.back(), j, "o" + std::to_string(i));
    }
    world.Step();
    // A few gone (holes stay), then most (the lists are swept), with newcomers each time.
    std::vector<std::string> alive;
    for (int round : {0, 1}) {
        for (int i = 0; i < 12; ++i) {
            // Round 0 destroys numbers 1, 6 and 11. Round 1 takes those not divisible by 5, which
            // includes the same three again: their handles are empty by then, so Destroy is also
            // called with null and has to ignore it.
            if (round == 0 ? i % 5 == 1 : i % 5 != 0) world.Destroy(objects[static_cast<std::size_t>(i)].Get());
        }
        AddProbe(world.CreateGameObject("n" + std::to_string(round)), j, "n" + std::to_string(round));
        // Destruction takes effect at the end of this step, and the newcomer gets its Start in it.
        // The journal is cleared afterwards so that the next step records a settled frame.
        world.Step();
        j.clear();
        world.Step();
        std::vector<std::string> updated, listed;
        for (const std::string& e : j) {
            // The dot belongs to the test: "o0.FixedUpdate" and "o0.LateUpdate" end in "Update"
            // but not in ".Update".
            if (e.ends_with(".Update")) updated.push_back(e.substr(0, e.find('.')));
        }
        for (const auto& o : world.Objects()) listed.push_back(o->Name());
        // Equality covers order as well as content, so updates must follow the same sequence as
        // the world's object list.
        EXPECT_EQ(updated, listed);
        alive = listed;
    }
    EXPECT_EQ(alive, (std::vector<std::string>{"o0", "o5", "o10", "n0", "n1"}));
    EXPECT_EQ(world.Objects().size(), 5u);
}

TEST(Lifecycle, DestroyWithDelayWaitsGameTime) {
    World world;
    GameObject& o = world.CreateGameObject("a");
    Ref<GameObject> ref = o;
    world.Destroy(o, 0.5f);
    world.StepFrames(29);  // 0.483 s
    EXPECT_TRUE(ref);
    // The thirtieth frame brings game time to 0.5 seconds, and the object goes at the end of that
    // frame.
    world.Step();
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Journal j;
    World world;
    GameObject& o = world.CreateGameObject("a");
    Probe& p = AddProbe(o, j, "a");
    Ref<Probe> ref = p;
    world.Destroy(p);
    // The component stays until the end of a frame just as an object does, so a step is needed
    // before the handle reads empty.
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(j.back(), "a.OnDestroy");
}

// What a destruction hook sees of World::TearingDown: false for a destroy in play, true while
// a scene unloads and while the world itself ends.
TEST(Lifecycle, TearingDownIsSetOnlyWhileAnUnloadOrTheWorldsEndDestroys) {
    std::vector<bool> seen;
    // Makes an object whose probe notes the value of TearingDown at the moment it is destroyed.
    // The list lives outside the block below because the last note is written while the world is
    // being destroyed.
    auto watch = [&seen](World& world) {
        GameObject& o = world.CreateGameObject("watched");
        o.AddComponent<Probe>().onDestroy = [&seen, &world](Probe&) { seen.push_back(world.TearingDown()); };
        return &o;
    };
    {
        World world;
        world.Destroy(watch(world));
        // Completes the first destruction before the unload begins; otherwise it could still be
        // pending when the scene is torn down.
        world.Step();
        watch(world);
        world.UnloadScene(world.ActiveSceneHandle());
        // The flag is back to false after the unload, so a later destroy in play is not mistaken
        // for a teardown.
        EXPECT_FALSE(world.TearingDown());
        watch(world);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
}

TEST(Lifecycle, ComponentQueriesSearchParentsAndChildrenInOrder) {
    World world;
    GameObject& root = world.CreateGameObject("root");
    GameObject& mid = world.CreateGameObject("mid", &root.GetTransform());
    GameObject& leafA = world.CreateGameObject("a", &mid.GetTransform());
    GameObject& leafB = world.CreateGameObject("b", &mid.GetTransform());
    Host& onRoot = root.AddComponent<Host>();
    Host& onB = leafB.AddComponent<Host>();
    Probe& onA = leafA.AddComponent<Probe>();
    EXPECT_EQ(leafA.GetComponentInParent<Host>(), &onRoot);
    EXPECT_EQ(mid.GetComponentInChildren<Probe>(), &onA);
    // The search starts at the object it is called on and goes down, so the Host on the root above
    // is not found. From the root the count is 2 because its own component is included.
    EXPECT_EQ(mid.GetComponentsInChildren<Host>(), (std::vector<Host*>{&onB}));
    EXPECT_EQ(root.GetComponentsInChildren<Host>().size(), 2u);
    leafA.SetActive(false);
    // An inactive object is left out of the search unless true is passed, as the next check does.
    EXPECT_EQ(mid.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(mid.GetComponentInChildren<Probe>(true), &onA);
    EXPECT_EQ(root.GetTransform().Find("mid/b"), &leafB.GetTransform());
    EXPECT_EQ(world.FindObjectOfType<Host>(), &onRoot);
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

// Gets past its first wait before using the empty reference, so the fault arises when a frame
// resumes the routine and not inside StartRoutine.
Routine Faulty(Ref<GameObject> missing) {
    co_await NextFrame{};
    missing->SetActive(false);
}

TEST(Lifecycle, FaultsInHooksAndRoutinesAreLoggedAndTheFrameGoesOn) {
    std::vector<std::string> j;
    World world;
    auto sink = std::make_shared<MemoryLogSink>();
    world.GetLog().AddSink(sink);
    GameObject& o = world.CreateGameObject("broken");
    Probe& p = o.AddComponent<Probe>();
    p.journal = &j;
    Ref<GameObject> unset;
    p.onUpdate = [&](Probe&) { unset->SetActive(false); };
    p.StartRoutine(Faulty(unset));
    // The update fails in both frames and the routine once, which accounts for at least three log
    // entries. In the first frame the update's error comes before the routine's, so routines
    // resume after Update.
    world.StepFrames(2);
    EXPECT_EQ(std::count(j.begin(), j.end(), "probe.LateUpdate"), 2);  // the rest of the frame ran
    ASSERT_GE(sink->Entries().size(), 3u);
    EXPECT_EQ(sink->Entries()[0].kind, LogKind::Error);
    EXPECT_EQ(sink->Entries()[0].text, "Update of Probe on 'broken': reference not set");
    EXPECT_EQ(sink->Entries()[1].text, "routine of Probe on 'broken': reference not set");
    // A routine that failed is dropped, unlike the component, whose Update is called again in the
    // next frame.
    EXPECT_EQ(world.Routines().Count(), 0u);
}

}  // namespace
}  // namespace host::testing
