#include <gtest/gtest.h>

#include "game/GameHarness.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/TimeController.h"
#include "host/ui/Text.h"

namespace game::testing {
namespace {

const host::AnalyticsValue& Field(const host::AnalyticsReport& r, const char* name) {
    static const host::AnalyticsValue missing = std::string("<missing>");
    const host::AnalyticsValue* v = r.Find(name);
    return v ? *v : missing;
}

bool Active(GameHarness& h, const std::string& path) {
    host::Transform* t = h.world.Find("UI")->GetTransform().Find(path);
    return t && t->GetGameObject().ActiveInHierarchy();
}

TEST(LevelFlow, FirstLaunchPlaysTheTutorialAndItsWinLandsOnPositionZero) {
    GameHarness h;
    h.Boot();
    EXPECT_EQ(h.Active(), "Tutorial");
    h.Click("Menu/Start");
    EXPECT_TRUE(h.reports->Reports().empty());  // the tutorial's start raises LevelStart(-1) instead
    h.Click("Controls/Win");
    ASSERT_EQ(h.ReportNames(), std::vector<std::string>{"level_finished"});
    EXPECT_EQ(h.reports->Lines()[0],
              R"({"report":"level_finished","level_id":"Tutorial","result":0,"play_time":0,"reason":"finished","enemy":"None","game_type":"normal"})");
    EXPECT_EQ(h.File("tutor.json"), R"({"value":1})");
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), -1);
    h.world.StepSeconds(1.95);
    EXPECT_EQ(h.Active(), "Tutorial");
    h.world.StepSeconds(0.1);
    EXPECT_EQ(h.Active(), "Level A");
    EXPECT_EQ(h.File("level.json"), R"({"value":0})");
}

TEST(LevelFlow, AReturningPlayerResumesAtTheStoredPosition) {
    GameHarness h;
    h.Returning(1);
    h.Boot();
    EXPECT_EQ(h.Active(), "Level B");
    h.Click("Menu/Start");
    EXPECT_TRUE(Active(h, "Controls"));
    EXPECT_FALSE(Active(h, "Menu"));
    ASSERT_EQ(h.reports->Lines().size(), 1u);
    EXPECT_EQ(h.reports->Lines()[0],
              R"({"report":"level_start","level_id":"Level B","fps_measuring":true,"skin":"","game_type":"normal"})");
    EXPECT_EQ(h.world.Find("Label")->GetComponent<host::Text>()->GetText(), "Level B");
}

TEST(LevelFlow, WinningTheLastPositionWrapsToZero) {
    GameHarness h;
    h.Returning(4);
    h.Boot();
    EXPECT_EQ(h.Active(), "Level B");
    h.Click("Menu/Start");
    h.Click("Controls/Win");
    h.world.StepSeconds(2.05);
    EXPECT_EQ(h.Active(), "Level A");
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 0);
    EXPECT_EQ(h.File("level.json"), R"({"value":0})");
}

TEST(LevelFlow, LossWithPastTravelAtPositionZeroGoesToTheLastPosition) {
    GameHarness h;
    h.Returning(0);
    h.Boot();
    h.Click("Menu/Start");
    h.Click("Controls/Lose");
    EXPECT_EQ(h.File("level.json"), R"({"value":4})");  // stored at once
    h.world.Step();
    EXPECT_EQ(h.Active(), "Level B");
    const auto& r = h.reports->Reports().back();
    EXPECT_EQ(Field(r, "result"), host::AnalyticsValue(std::int64_t{1}));
    EXPECT_EQ(Field(r, "reason"), host::AnalyticsValue(std::string("killed")));
}

TEST(LevelFlow, DeathRepeatsTheSceneAfterTwoSecondsAndStoresNothing) {
    GameHarness h;
    h.Returning(1);
    h.Boot();
    int loads = 0;
    h.Scenes().sceneLoaded.Add([&](int) { ++loads; });
    const int writes = h.storage->WriteCount();
    GameManager::Instance()->LevelLose(false);
    EXPECT_TRUE(Active(h, "Screens/Lose"));
    EXPECT_FALSE(Active(h, "Screens/Battle"));
    h.world.StepSeconds(1.95);
    EXPECT_EQ(loads, 0);
    h.world.StepSeconds(0.1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(h.Active(), "Level B");
    EXPECT_EQ(h.storage->WriteCount(), writes);
    EXPECT_EQ(h.File("level.json"), R"({"value":1})");
}

TEST(LevelFlow, BonusLevelWinSendsNoReportAndMovesOnAfterFourSeconds) {
    GameHarness h;
    h.Returning(2);
    h.Boot();
    ASSERT_EQ(h.Active(), "Bonus");
    EXPECT_FALSE(h.world.Find("Label"));  // the label is hidden on bonus levels
    h.Click("Menu/Start");
    EXPECT_EQ(Field(h.reports->Reports().back(), "game_type"), host::AnalyticsValue(std::string("bonus")));
    h.Click("Controls/Win");
    EXPECT_EQ(h.ReportNames(), std::vector<std::string>{"level_start"});
    EXPECT_TRUE(LevelManager::Instance()->PlayTimer().Started());
    EXPECT_TRUE(Active(h, "Screens/Confetti"));
    h.world.StepSeconds(0.5);
    EXPECT_FALSE(Active(h, "Screens/Win"));  // a bonus level shows its own result panel
    h.world.StepSeconds(3.0);
    EXPECT_EQ(h.Active(), "Bonus");
    h.world.StepSeconds(0.6);
    EXPECT_EQ(h.Active(), "Level A");
}

TEST(LevelFlow, DeathOnABonusLevelReportsTheLossButRaisesNoLoss) {
    GameHarness h;
    h.Returning(2);
    h.Boot();
    h.Click("Menu/Start");
    int lost = 0;
    GameManager::Instance()->OnLost.Add([&](bool) { ++lost; });
    int won = 0;
    GameManager::Instance()->OnWon.Add([&](bool) { ++won; });
    GameManager::Instance()->LevelLose(false);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(h.ReportNames(), (std::vector<std::string>{"level_start", "level_finished"}));
    EXPECT_EQ(Field(h.reports->Reports().back(), "result"), host::AnalyticsValue(std::int64_t{1}));
    EXPECT_FALSE(Active(h, "Screens/Lose"));
    h.world.StepSeconds(3);
    EXPECT_EQ(h.Active(), "Bonus");
    // The death started the payout: only the payout's bonus win may follow, once.
    GameManager::Instance()->LevelLose(false);
    GameManager::Instance()->LevelWin(false);
    EXPECT_EQ(won, 0);
    GameManager::Instance()->LevelWin(true);
    GameManager::Instance()->LevelWin(true);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(h.ReportNames(), (std::vector<std::string>{"level_start", "level_finished"}));
}

TEST(LevelFlow, PastTravelOnABonusLevelIsAnOrdinaryLoss) {
    GameHarness h;
    h.Returning(2);
    h.Boot();
    std::vector<bool> lost;
    GameManager::Instance()->OnLost.Add([&](bool past) { lost.push_back(past); });
    h.Click("Menu/Start");
    h.Click("Controls/Lose");
    EXPECT_EQ(lost, std::vector<bool>{true});
    EXPECT_EQ(h.File("level.json"), R"({"value":1})");
}

TEST(LevelFlow, WithoutSaveTheLevelFileIsNeitherReadNorWritten) {
    GameHarness h(R"(, "useSave": false)");
    h.Returning(3);
    h.Boot();
    EXPECT_EQ(h.Active(), "Level A");  // position 0: the stored 3 was not read
    h.Click("Menu/Start");
    h.Click("Controls/Win");
    h.world.StepSeconds(2.1);
    EXPECT_EQ(h.Active(), "Level B");
    EXPECT_EQ(h.File("level.json"), R"({"value":3})");

    GameHarness first(R"(, "useSave": false)");
    first.Boot();
    EXPECT_EQ(first.Active(), "Tutorial");  // the tutorial flag is still read ...
    first.Click("Menu/Start");
    first.Click("Controls/Win");
    EXPECT_EQ(first.File("tutor.json"), R"({"value":1})");  // ... and written
    EXPECT_EQ(first.File("level.json"), "<missing>");
}

TEST(LevelFlow, PlayTimeIsWholeSecondsOfGameTime) {
    GameHarness h;
    h.Returning(0);
    h.Boot();
    h.Click("Menu/Start");
    TimeController::Instance()->ChangeTime(0.5f, 0, false);
    h.world.StepSeconds(5.9);  // 2.95 s of game time
    h.Click("Controls/Win");
    EXPECT_EQ(Field(h.reports->Reports().back(), "play_time"), host::AnalyticsValue(std::int64_t{2}));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(GameStatePresenter, ALossWithoutALoseScreenOnlyHidesTheBattleScreen) {
    GameHarness h;
    h.folder.Write("scenes/bare.json", R"({"objects": [
        {"name": "Hub", "components": [{"type": "GameManager"}]},
        {"name": "Screens", "components": [{"type": "GameStatePresenter", "_confetti": "Confetti", "_winObject": "Win",
                                            "_battleObject": "Battle"}],
         "children": [{"name": "Battle"}, {"name": "Win", "active": false}, {"name": "Confetti", "active": false}]}]})");
    h.LoadNow("scenes/bare.json");
    auto log = std::make_shared<host::MemoryLogSink>();
    h.world.GetLog().AddSink(log);
    GameManager::Instance()->LevelLose(false);
    EXPECT_FALSE(h.world.Find("Battle"));
    EXPECT_FALSE(h.world.Find("Win"));
    EXPECT_TRUE(log->Entries().empty());  // no fault from the missing screen
}

}  // namespace
}  // namespace game::testing
