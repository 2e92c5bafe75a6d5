/*
 * Pins down which GameManager the static Instance() yields as scenes load, and how that manager
 * passes level events on. The tests write small JSON scenes into the harness folder, load them,
 * then compare Instance() with the component found through its object's name. A scene has to be
 * written before it is loaded. The last test subscribes handlers to the manager's events and calls
 * its level methods directly.
 */
#include <gtest/gtest.h>

#include "game/GameHarness.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

namespace game::testing {
namespace {

/// Asks for the game manager while waking, before the manager itself has woken.
class EarlyAsker : public host::Component {
    RW_COMPONENT(EarlyAsker)
public:
    // Static because the scene loader creates the component, leaving the test no instance to read
    // from. The value outlives a test, so it is cleared before the load.
    static inline GameManager* seen = nullptr;

protected:
    void Awake() override { seen = GameManager::Instance(); }
};
RW_REGISTER_COMPONENT(EarlyAsker);

TEST(Singleton, InstanceIsFoundByItsSearchBeforeItsCreationHookRan) {
    GameHarness h;
    // Asker is listed ahead of Hub so that its Awake asks while Hub has yet to wake; the reverse
    // order would not exercise the search.
    h.folder.Write("scenes/solo.json", R"({"objects": [
        {"name": "Asker", "components": [{"type": "EarlyAsker"}]},
        {"name": "Hub", "components": [{"type": "GameManager"}]}]})");
    EarlyAsker::seen = nullptr;
    h.LoadNow("scenes/solo.json");
    GameManager* hub = h.world.Find("Hub")->GetComponent<GameManager>();
    EXPECT_EQ(EarlyAsker::seen, hub);
    EXPECT_EQ(GameManager::Instance(), hub);
}

TEST(Singleton, ALaterGlobalCopyRemovesItsWholeObjectAndTheFirstStays) {
    GameHarness h;
    h.Returning(0);
    h.folder.Write("scenes/a.json", R"({"name": "Level A", "objects": [{"template": "templates/ui.json"},
        {"name": "StrayManagers", "components": [{"type": "GameManager"}, {"type": "Text"}]}]})");
    h.Boot();
    GameManager* first = h.world.Find("Managers")->GetComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(h.world.Find("StrayManagers"), nullptr);  // gone with its other components
    EXPECT_TRUE(h.world.Find("Managers")->SurvivesSceneLoads());
}

TEST(Singleton, ANonGlobalInstanceLivesWithItsScene) {
    GameHarness h;
    // The two managers sit on differently named objects, so an instance left over from the first
    // scene would fail the second comparison.
    h.folder.Write("scenes/x.json", R"({"objects": [{"name": "Local", "components": [{"type": "GameManager", "global": false}]}]})");
    h.folder.Write("scenes/y.json", R"({"objects": [{"name": "Next", "components": [{"type": "GameManager", "global": false}]}]})");
    h.LoadNow("scenes/x.json");
    EXPECT_EQ(GameManager::Instance(), h.world.Find("Local")->GetComponent<GameManager>());
    h.LoadNow("scenes/y.json");
    EXPECT_EQ(GameManager::Instance(), h.world.Find("Next")->GetComponent<GameManager>());
}

TEST(GameManager, EventsRunTheirHandlersInSubscriptionOrderAndOnlyWhenSubscribed) {
    GameHarness h;
    h.folder.Write("scenes/solo.json", R"({"objects": [{"name": "Hub", "components": [{"type": "GameManager"}]}]})");
    h.LoadNow("scenes/solo.json");
    GameManager& hub = *GameManager::Instance();
    hub.LevelStart(-1);  // no subscribers, no level sequencer: nothing happens
    std::vector<std::string> log;
    // Both handlers write to one log, which shows order as well as count. Had LevelRestart(3)
    // raised this event, "a3" and "b3" would follow.
    hub.OnLevelStarted.Add([&](int id) { log.push_back("a" + std::to_string(id)); });
    hub.OnLevelStarted.Add([&](int id) { log.push_back("b" + std::to_string(id)); });
    hub.LevelStart(-1);
    hub.LevelRestart(3);  // inert
    EXPECT_EQ(log, (std::vector<std::string>{"a-1", "b-1"}));
    std::vector<bool> won;
    hub.OnWon.Add([&](bool bonus) { won.push_back(bonus); });
    hub.LevelWin(true);
    EXPECT_EQ(won, std::vector<bool>{true});
    EXPECT_TRUE(h.reports->Reports().empty());
}

}  // namespace
}  // namespace game::testing
