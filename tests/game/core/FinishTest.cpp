#include <gtest/gtest.h>

#include <string>

#include "game/GameHarness.h"
#include "game/core/GameManager.h"
#include "game/player/CharacterAnimation.h"
#include "host/animation/Animator.h"
#include "host/ui/Joystick.h"

namespace game::testing {
namespace {

/// Level A with a stick on its level starter, a player on layer 3 walking with it, and a finish
/// line 4 units ahead that `finishMask` lets through (and a second one 7 units ahead).
struct FinishLevel : GameHarness {
    explicit FinishLevel(int finishMask) {
        folder.Write("scenes/a.json", R"({"name": "Level A", "objects": [
            {"template": "templates/ui.json", "components": [{"type": "LevelStarter", "joystick": "/Stick"}]},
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
                {"type": "Animator"}]}]})");
        Returning(0);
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

enum class Outcome { Nothing, WinControl, Death, LoseControl, WalkThroughBothLines };

struct SecondOutcomeCase {
    const char* name;
    Outcome first;
    Outcome second;
    double between;                   // game seconds from the first to the second
    std::vector<std::int64_t> results;  // "result" of each level_finished report
    const char* level;                // the scene played afterwards
    const char* stored;               // level.json afterwards
};

void PrintTo(const SecondOutcomeCase& c, std::ostream* os) { *os << c.name; }

class SecondOutcome : public ::testing::TestWithParam<SecondOutcomeCase> {};

// The level sequencer takes the first win or loss of a loaded level; whatever follows it before
// the next scene is in changes nothing.
TEST_P(SecondOutcome, OnlyTheFirstOutcomeOfALevelCounts) {
    const SecondOutcomeCase c = GetParam();
    FinishLevel h(1 << 3);
    int loads = 0;
    h.Scenes().sceneLoaded.Add([&](int) { ++loads; });
    auto act = [&](Outcome o) {
        switch (o) {
            case Outcome::Nothing: break;
            case Outcome::WinControl: h.Click("Controls/Win"); break;
            case Outcome::LoseControl: h.Click("Controls/Lose"); break;
            case Outcome::Death: GameManager::Instance()->LevelLose(false); break;  // as the game-over checker does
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
                          R"({"value":4})"}),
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
