/*
 * Kills a player with damage on a timer and checks what the game-over checker makes of that death:
 * a lose screen, a level_finished report and a delayed reload of the same level. ScriptedHazard
 * deals the hits from a routine, DeadlyLevel writes the scene around it, boots the game and clicks
 * start, and the tests step the world past chosen hit times. With a hit every 0.5 s, three hit
 * points last until the hit at 1.5 s.
 */
#include <gtest/gtest.h>

#include "game/GameHarness.h"
#include "game/combat/Body.h"
#include "game/core/LevelManager.h"
#include "host/core/Routine.h"

namespace game::testing {

/// A scripted danger for scene tests: hurts its target every `_period` seconds.
class ScriptedHazard : public host::Component {
    RW_COMPONENT(ScriptedHazard)
public:
    static void Describe(host::TypeBuilder& t) {
        t.Field("_target", &ScriptedHazard::_target, "The body hurt.");
        t.Field("_damage", &ScriptedHazard::_damage, "Damage of each hit.");
        t.Field("_period", &ScriptedHazard::_period, "Seconds between hits.");
        t.Field("_type", &ScriptedHazard::_type, "What the hits are recorded as.");
    }

protected:
    void Start() override { StartRoutine(Hurt()); }

private:
    host::Routine Hurt() {
        // The reference is tested again after the wait because the body may go while the routine
        // sleeps; once it is empty the loop ends and the routine finishes.
        while (_target) {
            co_await host::WaitForSeconds(_period);
            if (Body* body = _target.Get()) body->TakeDamage(_damage, _type, 2, 2);
        }
    }

    host::Ref<Body> _target;
    int _damage = 1;
    float _period = 1;
    DangerType _type = DangerType::EnemyFastMove;
};

RW_REGISTER_COMPONENT(ScriptedHazard);

namespace {

/// The game harness with level A holding a player of 3 hit points on spikes that hurt it every
/// half second; `checker` holds extra fields of its game-over checker. The load count outlives
/// the world.
struct Loads {
    int loads = 0;
};

// Base order matters: bases are destroyed in reverse, so with Loads first the counter that the
// sceneLoaded handler raises still exists while GameHarness is torn down.
struct DeadlyLevel : Loads, GameHarness {
    explicit DeadlyLevel(const std::string& checker = "") {
        // The checker text is pasted straight after the "_body" field, so it must begin with a
        // comma.
        folder.Write("scenes/a.json", R"({"name": "Level A", "objects": [{"template": "templates/ui.json"},
            {"name": "Player", "components": [{"type": "Body", "_hpCount": 3},
                                              {"type": "GameOverChecker", "_body": ".")" + checker + R"(}]},
            {"name": "Spikes", "components": [{"type": "ScriptedHazard", "_target": "/Player", "_damage": 1,
                                               "_period": 0.5, "_type": "Spikes"}]}]})");
        Returning(0);
        Boot();
        // Added after Boot, so the scene loaded at launch is not counted.
        Scenes().sceneLoaded.Add([this](int) { ++loads; });
        Click("Menu/Start");
    }
    bool Shown(const std::string& path) {
        host::Transform* t = world.Find("UI")->GetTransform().Find(path);
        return t && t->GetGameObject().ActiveInHierarchy();
    }
};

TEST(GameOverChecker, ThePlayersDeathShowsTheLoseScreenAndReloadsTheLevelTwoSecondsLater) {
    DeadlyLevel h;
    ASSERT_EQ(h.Active(), "Level A");
    // Covers the hits at 0.5 and 1.0 s, leaving 3 - 2 = 1 hit point.
    h.world.StepSeconds(1.4);
    EXPECT_EQ(h.Find<Body>("Player").CurrentHitPoints(), 1);
    EXPECT_FALSE(h.Shown("Screens/Lose"));

    h.world.StepSeconds(0.2);  // the third hit
    EXPECT_FALSE(h.world.Find("Player"));
    EXPECT_TRUE(h.Shown("Screens/Lose"));
    EXPECT_FALSE(h.Shown("Screens/Battle"));
    EXPECT_EQ(LevelManager::Instance()->WhoKill, DangerType::Spikes);
    ASSERT_EQ(h.ReportNames(), (std::vector<std::string>{"level_start", "level_finished"}));
    EXPECT_EQ(*h.reports->Reports().back().Find("enemy"), host::AnalyticsValue(std::string("Spikes")));

    // Death came at about 1.5 s and the clock stands at 1.6, so this reaches 3.4, just short of
    // the reload at about 3.5; the next 0.2 s crosses it.
    h.world.StepSeconds(1.8);
    EXPECT_EQ(h.loads, 0);
    h.world.StepSeconds(0.2);
    EXPECT_EQ(h.loads, 1);
    EXPECT_EQ(h.Active(), "Level A");
    EXPECT_EQ(h.Find<Body>("Player").CurrentHitPoints(), 3);
    EXPECT_FALSE(h.Shown("Screens/Lose"));
    EXPECT_EQ(h.File("level.json"), R"({"value":0})");
}

TEST(GameOverChecker, ADisabledCheckerLetsThePlayerDieWithoutLosing) {
    DeadlyLevel h(R"(, "enabled": false)");
    h.world.StepSeconds(1.6);
    EXPECT_FALSE(h.world.Find("Player"));
    EXPECT_FALSE(h.Shown("Screens/Lose"));
    EXPECT_EQ(h.ReportNames(), std::vector<std::string>{"level_start"});
    EXPECT_EQ(LevelManager::Instance()->WhoKill, DangerType::EnemyFastMove);
}

}  // namespace
}  // namespace game::testing
