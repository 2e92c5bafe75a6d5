/*
 * Checks the order and timing of scene loads by letting probe components write their hooks into
 * one global journal, which the tests compare with expected lists. The harness empties the
 * journal, writes a game.json with three small scenes, and subscribes to the load and unload
 * notices, so hooks and notices land in a single sequence. LoadScene files a request and
 * world.Step() carries it out, so checks on a loaded scene follow a step.
 */
#include <gtest/gtest.h>

#include "host/content/ContentHarness.h"

namespace host::testing {
namespace {

// Outlives each test. Tests that load twice clear it in between, so that the expected list covers
// the second load alone.
std::vector<std::string> journal;

/// Notes its hooks as "<name>.<Hook>"; with `survive`, marks its object to outlive scene loads.
class SceneProbe : public Component {
    RW_COMPONENT(SceneProbe)
public:
    std::string name = "probe";
    bool survive = false;
    int requestInAwake = -1;
    int smoke = 0;   // objects made in OnDisable
    int debris = 0;  // objects made in OnDestroy

    // The names given here are the keys used in the scene files, so renaming one means changing
    // the JSON that Probe and the tests build.
    static void Describe(TypeBuilder& t) {
        t.Field("name", &SceneProbe::name, "Journal name.")
            .Field("survive", &SceneProbe::survive, "Outlive scene loads.")
            .Field("requestInAwake", &SceneProbe::requestInAwake, "Scene to request while waking (-1: none).")
            .Field("smoke", &SceneProbe::smoke, "Probes to create in OnDisable.")
            .Field("debris", &SceneProbe::debris, "Probes to create in OnDestroy.");
    }

protected:
    // Relies on the fields having been filled from the scene file before it runs. A request made
    // here falls in the middle of a load.
    void Awake() override {
        journal.push_back(name + ".Awake");
        if (survive) GetWorld().DontDestroyOnLoad(GetGameObject());
        if (requestInAwake >= 0) GetWorld().Get<SceneManager>().LoadScene(requestInAwake);
    }
    void OnEnable() override { journal.push_back(name + ".OnEnable"); }
    void Start() override { journal.push_back(name + ".Start"); }
    // Writes no entry of its own, which is why the expected lists show no OnDisable lines.
    void OnDisable() override { Spawn(name + ".smoke", smoke); }
    void OnDestroy() override {
        journal.push_back(name + ".OnDestroy");
        Spawn(name + ".debris", debris);
    }

private:
    void Spawn(const std::string& what, int count) {
        World& world = GetWorld();
        for (int i = 0; i < count; ++i) {
            // The name has to be in place before Awake runs, and the batch gives room for that:
            // the tests count "Crate.debris.Awake", not "probe.Awake". The new probes keep smoke
            // and debris at 0, so spawning does not go on for ever.
            world.BeginBatch();
            GameObject& o = world.CreateGameObject(what);
            o.AddComponent<SceneProbe>().name = what;
            world.EndBatch();
        }
    }
};

RW_REGISTER_COMPONENT(SceneProbe);

// Builds the JSON of one object with one probe. The extra text is pasted in after the component's
// name, so it must start with a comma, as in , "smoke": 3. Nothing is escaped, so names must not
// contain quotes or backslashes.
std::string Probe(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "SceneProbe", "name": ")" + name + "\"" + extra + "}]}";
}

struct SceneHarness : ContentHarness {
    SceneHarness() {
        journal.clear();
        folder.Write("game.json", R"({"scenes": ["scenes/boot.json", "scenes/menu.json", "scenes/arena.json"]})");
        folder.Write("scenes/boot.json", R"({"objects": [)" + Probe("Manager", R"(, "survive": true)") + "," + Probe("Splash") + "]}");
        folder.Write("scenes/menu.json", R"({"objects": [)" + Probe("Menu") + "]}");
        folder.Write("scenes/arena.json", R"({"objects": [)" + Probe("Arena") + "," + Probe("Gate") + "]}");
        UseContent();
        // The number is the scene's place in the game.json list. A scene loaded by a path outside
        // that list reports -1.
        Scenes().sceneLoaded.Add([](int n) { journal.push_back("loaded " + std::to_string(n)); });
        Scenes().sceneUnloaded.Add([](int n) { journal.push_back("unloaded " + std::to_string(n)); });
    }
};

TEST(SceneManager, ReadsTheSceneListFromGameJson) {
    SceneHarness h;
    EXPECT_EQ(h.Scenes().SceneCount(), 3);
    EXPECT_EQ(h.Scenes().ScenePath(2), "scenes/arena.json");
    EXPECT_EQ(h.Scenes().ScenePath(3), "");
    // Before the first load the number is -1 as well, the same value as for a scene outside the
    // list.
    EXPECT_EQ(h.Scenes().ActiveSceneNumber(), -1);
}

TEST(SceneManager, ARequestIsAppliedAtTheStartOfTheNextFrame) {
    SceneHarness h;
    h.Scenes().LoadScene(1);
    EXPECT_EQ(h.world.Find("Menu"), nullptr) << "nothing happens before the frame";
    h.world.Step();
    EXPECT_NE(h.world.Find("Menu"), nullptr);
    EXPECT_EQ(h.Scenes().ActiveSceneName(), "menu");
    EXPECT_EQ(h.Scenes().ActiveSceneNumber(), 1);
    // One step runs the whole sequence. Listeners of the load notice find the objects awake and
    // enabled but not yet started. With no scene loaded before, there is no unload notice.
    EXPECT_EQ(journal, (std::vector<std::string>{"Menu.Awake", "Menu.OnEnable", "loaded 1", "Menu.Start"}));
}

TEST(SceneManager, TheFirstRequestOfAFrameWins) {
    SceneHarness h;
    h.Scenes().LoadScene(2);
    h.Scenes().LoadScene(1);
    h.Scenes().LoadScene("menu");
    h.world.Step();
    EXPECT_EQ(h.Scenes().ActiveSceneNumber(), 2);
    EXPECT_EQ(h.world.Find("Menu"), nullptr);
    h.world.Step();
    EXPECT_EQ(h.Scenes().ActiveSceneNumber(), 2) << "the ignored requests are gone, not queued";
}

TEST(SceneManager, ARequestWhileLoadingWaitsForTheNextFrame) {
    SceneHarness h;
    // This probe asks for scene 2 from its own Awake, during the load that creates it. The first
    // step must still finish with this scene active, and the second brings in the arena without
    // any further request.
    h.folder.Write("scenes/first.json", R"({"objects": [)" + Probe("First", R"(, "requestInAwake": 2)") + "]}");
    h.Scenes().LoadScene("scenes/first.json");
    h.world.Step();
    EXPECT_EQ(h.Scenes().ActiveSceneName(), "first");
    EXPECT_EQ(h.Scenes().ActiveSceneNumber(), -1) << "a path outside the list has no number";
    h.world.Step();
    EXPECT_EQ(h.Scenes().ActiveSceneName(), "arena");
}

TEST(SceneManager, MarkedObjectsSurviveAndNotificationsFollowTheLoad) {
    SceneHarness h;
    h.Scenes().LoadScene(0);
    h.world.Step();
    journal.clear();
    h.Scenes().LoadScene("arena");
    h.world.Step();
    EXPECT_NE(h.world.Find("Manager"), nullptr);
    EXPECT_EQ(h.world.Find("Splash"), nullptr);
    // The old scene is destroyed and announced before the new one wakes. Both objects then get
    // Awake before either gets OnEnable. The manager has no entry at all, since it is neither
    // destroyed nor woken again.
    EXPECT_EQ(journal, (std::vector<std::string>{"Splash.OnDestroy", "unloaded 0", "Arena.Awake", "Gate.Awake",
                                                 "Arena.OnEnable", "Gate.OnEnable", "loaded 2", "Arena.Start", "Gate.Start"}));
    journal.clear();
    // The arena is already active, and asking for it again still unloads and reloads it.
    h.Scenes().LoadScene(2);
    h.world.Step();
    EXPECT_NE(h.world.Find("Manager"), nullptr) << "still there after a second load";
    EXPECT_EQ(journal.front(), "Arena.OnDestroy");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Manager.OnDestroy"), 0);
}

TEST(SceneManager, ObjectsMadeByHooksDuringAnUnloadGoWithTheOldScene) {
    SceneHarness h;
    // The crate makes 20 objects while being destroyed and the barrel 3 while being disabled, so
    // the unload adds to the very set of objects it is clearing. These latecomers must also be
    // woken and destroyed before the new scene comes in.
    h.folder.Write("scenes/crates.json", R"({"objects": [)" + Probe("Crate", R"(, "debris": 20)") + "," +
                                             Probe("Barrel", R"(, "smoke": 3)") + "]}");
    h.Scenes().LoadScene("scenes/crates.json");
    h.world.Step();
    journal.clear();
    h.Scenes().LoadScene("menu");
    h.world.Step();

    EXPECT_EQ(h.Scenes().ActiveSceneName(), "menu");
    std::vector<std::string> names;
    for (const auto& o : h.world.Objects()) names.push_back(o->Name());
    EXPECT_EQ(names, std::vector<std::string>{"Menu"});
    auto count = [](const std::string& entry) { return std::count(journal.begin(), journal.end(), entry); };
    EXPECT_EQ(count("Crate.debris.Awake"), 20);
    EXPECT_EQ(count("Crate.debris.OnDestroy"), 20);
    EXPECT_EQ(count("Barrel.smoke.Awake"), 3);
    EXPECT_EQ(count("Barrel.smoke.OnDestroy"), 3);
    EXPECT_LT(std::find(journal.begin(), journal.end(), "Crate.debris.OnDestroy"),
              std::find(journal.begin(), journal.end(), "unloaded -1"))
        << "gone before the unload notice";
}

TEST(SceneManager, SearchesFindLoadedObjectsInFileOrder) {
    SceneHarness h;
    // C, A, B is neither ascending nor descending, so a sort by name cannot pass for file order.
    h.folder.Write("scenes/many.json", R"({"objects": [)" + Probe("C") + "," + Probe("A") + "," + Probe("B") + "]}");
    h.Scenes().LoadScene("scenes/many.json");
    h.world.Step();
    std::vector<std::string> names;
    for (SceneProbe* p : h.world.FindObjectsOfType<SceneProbe>()) names.push_back(p->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(h.world.FindObjectOfType<SceneProbe>()->GetGameObject().Name(), "C");
}

TEST(SceneManager, OutOfRangeNumbersAreIgnored) {
    SceneHarness h;
    // The three scenes are numbered 0 to 2. If 7 were kept as the pending request, the rule that
    // the first request wins would block the valid one below.
    h.Scenes().LoadScene(7);
    EXPECT_FALSE(h.Scenes().HasPendingLoad());
    h.Scenes().LoadScene(1);
    EXPECT_TRUE(h.Scenes().HasPendingLoad()) << "an ignored request does not use up the frame's request";
}

}  // namespace
}  // namespace host::testing
