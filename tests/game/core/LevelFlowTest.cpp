/*
 * Plays the small game from launch through wins, losses, deaths and bonus levels, and checks which
 * scene follows, what is reported and what is stored. Most tests take the same path: seed the
 * stored files, Boot, click the controls or call GameManager directly, then step the clock across
 * the delay before the next scene. Seeding has to come before Boot, because the launch picks its
 * scene from those files. The map has positions 0 to 4: 0 and 3 play Level A, 1 and 4 play Level
 * B, and 2 plays the bonus level.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/GameHarness.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/TimeController.h"
#include "game/progression/Economics.h"
#include "host/services/Logger.h"
#include "host/ui/Text.h"

namespace game::testing {
namespace {

// Returns a reference, so the fallback is static and outlives the call. An absent field then
// simply fails the comparison instead of dereferencing null.
const host::AnalyticsValue& Field(const host::AnalyticsReport& r, const char* name) {
    static const host::AnalyticsValue missing = std::string("<missing>");
    const host::AnalyticsValue* v = r.Find(name);
    return v ? *v : missing;
}

// A path that does not exist gives false just like a hidden object, so a false result does not
// prove that the object is there.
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
    // The play time is 0 because the clock is not stepped between the start and the win.
    EXPECT_EQ(h.reports->Lines()[0],
              R"({"report":"level_finished","level_id":"Tutorial","result":0,"play_time":0,"reason":"finished","enemy":"None","game_type":"normal"})");
    EXPECT_EQ(h.File("tutor.json"), R"({"value":1})");
    // The index is -1 here, not yet a map position, although the win has already stored the
    // tutorial flag.
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), -1);
    // Stops just short of the two-second delay; the next 0.1 s makes 2.05 and crosses it, with a
    // margin on both sides for frame steps.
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
    // Position 4 is the last one, so the win cannot lead to 5 and play goes on at 0.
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
    // The lose control goes back one position, and going back from 0 wraps to 4, which plays Level
    // B. A single step is enough to get there, without the two-second wait that follows a win.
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
    // Taken after Boot so that writes made during the launch do not count. The counter also
    // catches a rewrite of the same value, which comparing the file's text would miss.
    const int writes = h.storage->WriteCount();
    // The false flag marks a death; the lose control's past travel is the true case.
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
    // A bonus win skips the finishing step: no level_finished is added and the play timer is still
    // started.
    EXPECT_TRUE(LevelManager::Instance()->PlayTimer().Started());
    EXPECT_TRUE(Active(h, "Screens/Confetti"));
    h.world.StepSeconds(0.5);
    EXPECT_FALSE(Active(h, "Screens/Win"));  // a bonus level shows its own result panel
    // Makes 3.5 s since the win, still within the delay; the next 0.6 s makes 4.1 and passes it.
    // An ordinary win would have moved on after two seconds.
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
    // The report and the event are separate: the death is reported as a loss with result 1, yet
    // OnLost stays silent and no lose screen appears.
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
    // The payout's win adds no second level_finished, since the death has already reported the end
    // of the level.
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
    // Comparing the whole list checks two things at once: OnLost was raised exactly once, and with
    // the past travel flag set.
    EXPECT_EQ(lost, std::vector<bool>{true});
    // Going back from position 2 stores 2 - 1 = 1.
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
    // Play has moved from position 0 to 1, yet the file still holds the 3 written before the
    // launch.
    EXPECT_EQ(h.File("level.json"), R"({"value":3})");

    GameHarness first(R"(, "useSave": false)");
    first.Boot();
    EXPECT_EQ(first.Active(), "Tutorial");  // the tutorial flag is still read ...
    first.Click("Menu/Start");
    first.Click("Controls/Win");
    EXPECT_EQ(first.File("tutor.json"), R"({"value":1})");  // ... and written
    EXPECT_EQ(first.File("level.json"), "<missing>");
}

// One launch: the files stored before it, what the game plays and what must be stored after it. A
// non-null setAside also means that exactly one log entry is expected.
struct StoredCase {
    const char* name;
    const char* tutor;  // stored files before the launch; nullptr: none
    const char* level;
    const char* money;
    const char* scene;  // what the game then plays, at which position, with which total
    int position;
    int coins;
    const char* levelAfter;  // what is stored afterwards
    const char* tutorAfter;
    const char* moneyAfter;
    const char* setAside;  // the file kept as "<file>.corrupt", or nullptr
};

// GoogleTest uses this to describe the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredFilesAtStartUp : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredFilesAtStartUp, GiveAPlayablePositionAndTotalAndKeepWhatCannotBeUsed) {
    const StoredCase c = GetParam();
    GameHarness h("", R"(, "_useSave": true)");
    auto log = std::make_shared<host::MemoryLogSink>();
    // Attached before Boot, so that warnings raised while the stored files are read are caught.
    h.world.GetLog().AddSink(log);
    // Keeps the seeded text so that a set-aside copy can be compared with it exactly. A null text
    // creates no file at all, which is a different case from an unusable file.
    std::map<std::string, std::string> before;
    for (auto [file, text] : {std::pair{"tutor.json", c.tutor}, {"level.json", c.level}, {"money.json", c.money}}) {
        if (!text) continue;
        before[file] = text;
        h.storage->WriteAll(std::string("/data/") + file, text);
    }
    h.Boot();
    EXPECT_EQ(h.Active(), c.scene);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), c.position);
    EXPECT_EQ(Economics::Instance()->coins, c.coins);
    EXPECT_EQ(h.File("level.json"), c.levelAfter);
    EXPECT_EQ(h.File("tutor.json"), c.tutorAfter);
    EXPECT_EQ(h.File("money.json"), c.moneyAfter);
    for (const char* file : {"tutor.json", "level.json", "money.json"}) {
        const std::string kept = h.File(std::string(file) + ".corrupt");
        // One side is made a std::string because comparing two const char pointers would compare
        // addresses, not text.
        if (c.setAside && file == std::string(c.setAside)) {
            EXPECT_EQ(kept, before[file]) << file;
        } else {
            EXPECT_EQ(kept, "<missing>") << file;
        }
    }
    // Also proves that some values are replaced without a warning: MoneyAtIntMin sets no file
    // aside, so its change to 2147483647 must leave the log empty.
    EXPECT_EQ(log->Entries().size(), c.setAside ? 1u : 0u);
    // The level plays as the one at that position: a label and a normal game type.
    EXPECT_TRUE(h.world.Find("Label"));
    h.Click("Menu/Start");
    // The tutorial's start sends no report, so the level is won as well to make sure there is one.
    // The first report is then level_start on a map level and level_finished in the tutorial.
    h.Click("Controls/Win");
    ASSERT_FALSE(h.reports->Reports().empty());
    EXPECT_EQ(Field(h.reports->Reports().front(), "game_type"), host::AnalyticsValue(std::string("normal")));
}

constexpr const char* kDone = R"({"value":1})";

// As an example, PositionBeyondTheMap stores 9 on a map that ends at 4: the file is kept as
// level.json.corrupt, Level A plays at position 0, and level.json is written anew with 0. Rows
// without a money file begin with 50 coins, which are stored during the launch. In MoneyAtIntMin,
// -2147483648 has no positive counterpart in a 32-bit int, and the expected total is the largest
// int.
INSTANTIATE_TEST_SUITE_P(
    Files, StoredFilesAtStartUp,
    ::testing::Values(
        StoredCase{"PositionBelowTheMap", kDone, R"({"value":-3})", nullptr, "Level A", 0, 50, R"({"value":0})", kDone,
                   R"({"value":50})", "level.json"},
        StoredCase{"PositionBeyondTheMap", kDone, R"({"value":9})", nullptr, "Level A", 0, 50, R"({"value":0})", kDone,
                   R"({"value":50})", "level.json"},
        StoredCase{"LastPosition", kDone, R"({"value":4})", nullptr, "Level B", 4, 50, R"({"value":4})", kDone,
                   R"({"value":50})", nullptr},
        StoredCase{"MoneyAtIntMax", kDone, R"({"value":1})", R"({"value":2147483647})", "Level B", 1, 2147483647,
                   R"({"value":1})", kDone, R"({"value":2147483647})", nullptr},
        StoredCase{"MoneyAtIntMin", kDone, R"({"value":1})", R"({"value":-2147483648})", "Level B", 1, 2147483647,
                   R"({"value":1})", kDone, R"({"value":2147483647})", nullptr},
        // The tutorial comes first: the stored position is not read, the start position is stored.
        StoredCase{"PendingTutorialWithABonusPosition", nullptr, R"({"value":2})", nullptr, "Tutorial", 0, 50,
                   R"({"value":0})", "<missing>", R"({"value":50})", nullptr},
        // A position past the first proves the tutorial was done.
        StoredCase{"UnusableTutorFlagWithPositionThree", R"({"value":"yes"})", R"({"value":3})", nullptr, "Level A", 3, 50,
                   R"({"value":3})", kDone, R"({"value":50})", "tutor.json"},
        StoredCase{"UnusableTutorFlagAtTheFirstPosition", "{", R"({"value":0})", nullptr, "Tutorial", 0, 50,
                   R"({"value":0})", "<missing>", R"({"value":50})", "tutor.json"}),
    [](const ::testing::TestParamInfo<StoredCase>& i) { return std::string(i.param.name); });

TEST(LevelFlow, PlayTimeIsWholeSecondsOfGameTime) {
    GameHarness h;
    h.Returning(0);
    h.Boot();
    h.Click("Menu/Start");
    // At half speed the 5.9 s stepped below tell three results apart: whole seconds of game time
    // give 2, rounding would give 3, and unscaled time would give 5.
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
    // The presenter is given confetti, win and battle objects but no lose object, so the loss has
    // no screen to show.
    h.folder.Write("scenes/bare.json", R"({"objects": [
        {"name": "Hub", "components": [{"type": "GameManager"}]},
        {"name": "Screens", "components": [{"type": "GameStatePresenter", "_confetti": "Confetti", "_winObject": "Win",
                                            "_battleObject": "Battle"}],
         "children": [{"name": "Battle"}, {"name": "Win", "active": false}, {"name": "Confetti", "active": false}]}]})");
    h.LoadNow("scenes/bare.json");
    // Added after the scene has loaded, so only messages caused by the loss are counted.
    auto log = std::make_shared<host::MemoryLogSink>();
    h.world.GetLog().AddSink(log);
    GameManager::Instance()->LevelLose(false);
    // Find passes over inactive objects: Win is in the scene but inactive and is not found either,
    // so this reads as hidden, not as destroyed.
    EXPECT_FALSE(h.world.Find("Battle"));
    EXPECT_FALSE(h.world.Find("Win"));
    EXPECT_TRUE(log->Entries().empty());  // no fault from the missing screen
}

}  // namespace
}  // namespace game::testing
