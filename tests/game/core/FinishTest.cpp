#include <gtest/gtest.h>

#include <string>

#include "game/GameHarness.h"
#include "game/action/DieChecker.h"
#include "game/combat/Body.h"
#include "game/core/GameManager.h"
#include "game/player/CharacterAnimation.h"
#include "host/animation/Animator.h"
#include "host/ui/Joystick.h"

namespace game::testing {
namespace {

/// Level A with a stick on its level starter, a player on layer 3 walking with it (its body lost
/// by the game-over checker), a finish line 4 units ahead that `finishMask` lets through (and a
/// second one 7 units ahead), a runner checker that wins when it dies, and a cut scene whose car
/// drives off once the player steps into the exit 6 units behind it. With `bonus` the same objects
/// make the bonus level (position 2), with its payout controller.
struct FinishLevel : GameHarness {
    explicit FinishLevel(int finishMask, bool bonus = false) {
        folder.Write("templates/ammo.json", R"({"name": "AmmoBox"})");
        const std::string payout = R"(,
            {"name": "Bonus", "components": [{"type": "BonusLevelController", "global": false, "_multipliers": [1, 2],
                "_multiplierColors": [[1, 1, 1, 1], [0, 1, 0, 1]], "_multText": "Mult", "_ammo": "templates/ammo.json",
                "_boxRange": [10, 6], "_finalDash": "Dash", "_finalMoneyText": "Money", "_finalMultText": "Times",
                "_finalEqualsText": "Equals", "_finalMultedMoneyText": "Payout"}],
             "children": [{"name": "Mult", "components": [{"type": "Text", "_text": "x1"}]}, {"name": "Dash", "scale": [0, 0, 1]},
                          {"name": "Money", "components": [{"type": "Text"}]}, {"name": "Times", "components": [{"type": "Text"}]},
                          {"name": "Equals", "components": [{"type": "Text", "_text": "="}]},
                          {"name": "Payout", "components": [{"type": "Text"}]}]})";
        folder.Write(bonus ? "scenes/bonus.json" : "scenes/a.json", std::string(R"({"name": ")") + (bonus ? "Bonus" : "Level A") +
                                                                        R"(", "objects": [
            {"template": "templates/ui.json", "components": [{"type": "LevelStarter", "joystick": "/Stick"},
                {"type": "LevelStateChanger", "_isBonus": )" + (bonus ? "true" : "false") + R"(}]},
            {"name": "Stick", "components": [{"type": "Joystick"}]},
            {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [40, 1, 40]}]},
            {"name": "Finish", "position": [0, 1, 4], "components": [
                {"type": "BoxCollider", "_size": [10, 2, 1], "_isTrigger": true},
                {"type": "Finish", "_layer": )" + std::to_string(finishMask) + R"(}]},
            {"name": "Finish2", "position": [0, 1, 7], "components": [
                {"type": "BoxCollider", "_size": [10, 2, 1], "_isTrigger": true},
                {"type": "Finish", "_layer": )" + std::to_string(finishMask) + R"(}]},
            {"name": "Player", "layer": 3, "position": [0, 1, 0], "components": [
                {"type": "CharacterController"},
                {"type": "JoystickMovement", "_joystick": "/Stick", "_characterController": ".", "_speed": 5},
                {"type": "CharacterAnimation", "global": false, "_animator": "."},
                {"type": "Animator"},
                {"type": "Body", "_hpCount": 3},
                {"type": "GameOverChecker", "_body": "."}]},
            {"name": "Runner", "position": [20, 0, 0], "components": [
                {"type": "DieChecker", "_bodyTransform": "Model", "_rig": "Model"}],
             "children": [{"name": "Model", "components": [{"type": "Rig"}]}]},
            {"name": "Road", "components": [{"type": "Path", "_controlPoints": [[-10, 0, -10], [-10, 0, 10]], "_samplesPerSegment": 1}]},
            {"name": "Car"},
            {"name": "Canvas"},
            {"name": "Point", "position": [4, 0, 6]},
            {"name": "Camera", "position": [0, 10, -10], "components": [
                {"type": "Follower", "target": "/Player", "offset": [0, 10, -5], "smoothSpeedFollowMove": 6}]},
            {"name": "Cut", "components": [{"type": "FinalCutScene", "_follower": "/Camera", "_followPoint": "/Point",
                "_battleCanvas": "/Canvas", "_car": "/Car", "_pathSource": "/Road", "_speed": 1,
                "_fadeInTime": 0, "_startCarTime": 0.5}]},
            {"name": "Exit", "position": [0, 1, -6], "components": [{"type": "BoxCollider", "_isTrigger": true},
                {"type": "FinalCutSceneTrigger", "_interractionLayer": 8, "_finalCutScene": "/Cut"}]})" +
                                                                        (bonus ? payout : "") + "]}");
        Returning(bonus ? 2 : 0);
        Boot();
        Click("Menu/Start");
    }
    bool Shown(const std::string& path) {
        host::Transform* t = world.Find("UI")->GetTransform().Find(path);
        return t && t->GetGameObject().ActiveInHierarchy();
    }
    int Animation() { return Find<host::Animator>("Player").GetInteger("animation"); }
};

TEST(Finish, WalkingIntoTheLinePlaysTheWinAndWinsTheLevel) {
    FinishLevel h(1 << 3);
    h.Find<host::Joystick>("Stick").SetInput({0, 1});
    h.world.StepSeconds(0.4);
    EXPECT_FALSE(h.Shown("Screens/Win"));
    EXPECT_NE(h.Animation(), static_cast<int>(CharacterAnimation::Animation::Win));
    h.world.StepSeconds(0.4);  // the capsule's front reaches the line at 0.6 s
    EXPECT_EQ(h.Animation(), static_cast<int>(CharacterAnimation::Animation::Win));
    EXPECT_FALSE(h.Shown("Screens/Battle"));
    h.world.StepSeconds(0.4);
    EXPECT_TRUE(h.Shown("Screens/Win"));
    h.world.StepSeconds(1.8);
    EXPECT_EQ(h.Active(), "Level B");
}

TEST(Finish, WalkingOutAndBackInDoesNotWinAgain) {
    FinishLevel h(1 << 3);
    host::Joystick& stick = h.Find<host::Joystick>("Stick");
    stick.SetInput({0, 1});
    h.world.StepSeconds(1.2);  // through the line and out beyond it
    stick.SetInput({0, -1});
    h.world.StepSeconds(0.6);  // back in from the far side
    EXPECT_EQ(h.ReportNames(), (std::vector<std::string>{"level_start", "level_finished"}));
    h.world.StepSeconds(2.5);
    EXPECT_EQ(h.Active(), "Level B");  // the next position, not the one after
}

enum class Outcome { Nothing, WinControl, Death, LoseControl, WalkThroughBothLines, RunnerDown, CutScene };

struct SecondOutcomeCase {
    const char* name;
    Outcome first;
    Outcome second;
    double between;                   // game seconds from the first to the second
    std::vector<std::int64_t> results;  // "result" of each level_finished report
    const char* level;                // the scene played afterwards
    const char* stored;               // level.json afterwards
    bool bonus = false;               // played on the bonus level, where a death pays out and wins
};

void PrintTo(const SecondOutcomeCase& c, std::ostream* os) { *os << c.name; }

class SecondOutcome : public ::testing::TestWithParam<SecondOutcomeCase> {};

// The level sequencer takes the first win or loss of a loaded level, whoever raises it (controls,
// finish lines, the game-over checker, a runner checker, the cut scene, the bonus payout after a
// death, which with that death is one outcome); whatever follows it before the next scene is in
// changes nothing.
TEST_P(SecondOutcome, OnlyTheFirstOutcomeOfALevelCounts) {
    const SecondOutcomeCase c = GetParam();
    FinishLevel h(1 << 3, c.bonus);
    int loads = 0;
    h.Scenes().sceneLoaded.Add([&](int) { ++loads; });
    auto act = [&](Outcome o) {
        switch (o) {
            case Outcome::Nothing: break;
            case Outcome::WinControl: h.Click("Controls/Win"); break;
            case Outcome::LoseControl: h.Click("Controls/Lose"); break;
            case Outcome::Death: h.Find<Body>("Player").TakeDamage(3, DangerType::EnemyFastMove, 0, 0); break;
            case Outcome::RunnerDown: h.Find<DieChecker>("Runner").Die(); break;
            case Outcome::CutScene:  // the car is half way along; it arrives 0.49 s after the start
                h.world.Find("Player")->GetTransform().SetPosition({0, 1, -6});
                h.world.StepSeconds(0.6);
                break;
            case Outcome::WalkThroughBothLines:
                h.Find<host::Joystick>("Stick").SetInput({0, 1});
                h.world.StepSeconds(1.6);
                break;
        }
    };
    act(c.first);
    h.world.StepSeconds(c.between);
    act(c.second);
    h.world.StepSeconds(4.5);
    std::vector<std::int64_t> results;
    for (const auto& r : h.reports->Reports()) {
        if (r.name != "level_finished") continue;
        const host::AnalyticsValue* v = r.Find("result");
        results.push_back(v ? std::get<std::int64_t>(*v) : -1);
    }
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(h.Active(), c.level);
    EXPECT_EQ(h.File("level.json"), c.stored);
    EXPECT_FALSE(h.Shown("Screens/Lose") && h.Shown("Screens/Win"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondOutcome,
    ::testing::Values(
        SecondOutcomeCase{"WinThenWin", Outcome::WinControl, Outcome::WinControl, 0.5, {0}, "Level B", R"({"value":1})"},
        SecondOutcomeCase{"WinThenDeath", Outcome::WinControl, Outcome::Death, 1.9, {0}, "Level B", R"({"value":1})"},
        SecondOutcomeCase{"TwoFinishLines", Outcome::WalkThroughBothLines, Outcome::Nothing, 0, {0}, "Level B",
                          R"({"value":1})"},
        SecondOutcomeCase{"DeathThenWin", Outcome::Death, Outcome::WinControl, 1.0, {1}, "Level A", R"({"value":0})"},
        SecondOutcomeCase{"BackOneLevelThenWin", Outcome::LoseControl, Outcome::WinControl, 0, {1}, "Level B",
                          R"({"value":4})"},
        SecondOutcomeCase{"RunnerDownTwice", Outcome::RunnerDown, Outcome::RunnerDown, 0.5, {0}, "Level B", R"({"value":1})"},
        SecondOutcomeCase{"RunnerDownThenDeath", Outcome::RunnerDown, Outcome::Death, 1.5, {0}, "Level B", R"({"value":1})"},
        SecondOutcomeCase{"DeathThenRunnerDown", Outcome::Death, Outcome::RunnerDown, 0.5, {1}, "Level A", R"({"value":0})"},
        SecondOutcomeCase{"CutSceneThenWin", Outcome::CutScene, Outcome::WinControl, 0.6, {0}, "Level B", R"({"value":1})"},
        SecondOutcomeCase{"CutSceneAlone", Outcome::CutScene, Outcome::Nothing, 0, {0}, "Level B", R"({"value":1})"},
        SecondOutcomeCase{"CutSceneThenRunnerDown", Outcome::CutScene, Outcome::RunnerDown, 1.0, {0}, "Level B",
                          R"({"value":1})"},
        SecondOutcomeCase{"BonusDeathPaysOutThenTheWinControl", Outcome::Death, Outcome::WinControl, 0.5, {1}, "Level A",
                          R"({"value":3})", true},
        SecondOutcomeCase{"BonusWinThenDeath", Outcome::WinControl, Outcome::Death, 1.0, {}, "Level A", R"({"value":3})", true},
        SecondOutcomeCase{"FinishLinesThenRunnerDown", Outcome::WalkThroughBothLines, Outcome::RunnerDown, 0, {0}, "Level B",
                          R"({"value":1})"}),
    [](const ::testing::TestParamInfo<SecondOutcomeCase>& i) { return std::string(i.param.name); });

TEST(Finish, AnotherLayerWalksThroughWithoutWinning) {
    FinishLevel h(1 << 4);
    h.Find<host::Joystick>("Stick").SetInput({0, 1});
    h.world.StepSeconds(2);
    EXPECT_GT(h.world.Find("Player")->GetTransform().Position().z, 6);
    EXPECT_FALSE(h.Shown("Screens/Win"));
    EXPECT_NE(h.Animation(), static_cast<int>(CharacterAnimation::Animation::Win));
}

}  // namespace
}  // namespace game::testing
