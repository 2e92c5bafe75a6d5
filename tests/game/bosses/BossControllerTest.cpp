/*
 * Runs a boss controller inside simulated worlds and judges it by a shared journal that its
 * scripted actions write to. A test first writes action templates, then builds a scene whose
 * controller names them by path, steps the world, and compares the journal with the expected order
 * of performances, deactivations ("-") and clears ("x"). Timing follows from two numbers: a
 * scripted action lasts 0.5 s, and the controller pauses for a second after each step. The death
 * test swaps in the real idle and jump actions, and the last test lets the wave generator create
 * the boss.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/bosses/BossIdle.h"
#include "game/bosses/BossJumpAndHit.h"
#include "game/core/Log.h"
#include "game/waves/EnemyGenerator.h"
#include "game/waves/WaveController.h"
#include "host/content/ContentLibrary.h"
#include "host/services/Logger.h"
#include "game/bosses/BossScene.h"
#include "game/waves/WaveScene.h"

namespace game::testing {
namespace {

// Shared by the whole file because the actions are created from JSON, so a test has no chance to
// hand them a recorder. It must be emptied before each world is built, or entries of an earlier
// case would be compared too.
std::vector<std::string> journal;

// An action that notes its performances, deactivations and clears and takes `_duration` s.
class ScriptedAction : public IBossAction {
    RW_COMPONENT(ScriptedAction)
public:
    // These keys are the ones the templates use. No template in this file sets `_duration`, so it
    // stays at 0.5 s, and the expected times below depend on that.
    static void Describe(host::TypeBuilder& t) {
        t.Field("_label", &ScriptedAction::_label, "Name in the journal.");
        t.Field("_duration", &ScriptedAction::_duration, "Seconds a performance takes.");
        t.Field("_radius", &ScriptedAction::_radius, "Reach.");
        t.Field("_point", &ScriptedAction::_point, "Attack point used, -1 for none.");
    }
    // The label is noted before the wait, so a performance counts from its start. Loops that step
    // until a count is reached therefore stop while the last action is still running.
    host::Routine Act() override {
        journal.push_back(_label);
        co_await host::WaitForSeconds(_duration);
    }
    // The first character tells the kinds of entry apart, so a label must not itself begin with
    // "-" or "x", or `Acts` would drop its performances.
    void Deactivate() override { journal.push_back("-" + _label); }
    void Clear() override { journal.push_back("x" + _label); }
    float GetAttackRadius() const override { return _radius; }
    int ActionPointIndex() const override { return _point; }

private:
    std::string _label;
    float _duration = 0.5f;
    float _radius = 0;
    int _point = -1;
};

RW_REGISTER_COMPONENT(ScriptedAction);

// Writes "templates/<label>.json" holding a scripted action.
void Action(host::testing::ContentFolder& folder, const std::string& label, float radius = 0, int point = -1) {
    // The label serves as file name, object name and journal entry at once, which lets tests write
    // the same short name everywhere.
    folder.Write("templates/" + label + ".json",
                 R"({"name": ")" + label + R"(", "components": [{"type": "ScriptedAction", "_label": ")" + label +
                     R"(", "_radius": )" + std::to_string(radius) + R"(, "_point": )" + std::to_string(point) + "}]}");
}

// The quotes are part of the result, so it can be pasted straight into a JSON array.
std::string T(const std::string& label) { return "\"templates/" + label + ".json\""; }

// Performances only, in order.
std::vector<std::string> Acts() {
    std::vector<std::string> acts;
    for (const auto& j : journal) {
        if (j[0] != '-' && j[0] != 'x') acts.push_back(j);
    }
    return acts;
}

// Clears the journal before any template is loaded, so each pass of a loop over cases starts
// empty.
struct Controller : BossScene {
    Controller() { journal.clear(); }
};

// With A, B, C the cycle is three action and idle pairs plus one more idle, and then A again,
// which logs the indices 0, 1, 2, 0. A single action is first and last at once, so two idles
// follow it every time.
TEST(BossController, SequencePlaysEachActionWithAnIdleAndAnExtraIdleAfterTheLastLoggingItsIndex) {
    struct Case {
        std::vector<std::string> sequence;
        std::vector<std::string> acts;
        std::vector<int> indices;
    };
    const std::vector<Case> cases = {
        {{"A", "B", "C"}, {"A", "idle", "B", "idle", "C", "idle", "idle", "A"}, {0, 1, 2, 0}},
        {{"A"}, {"A", "idle", "idle", "A", "idle", "idle", "A"}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Controller s;
        Action(s.folder, "idle");
        std::string list;
        for (const auto& a : c.sequence) {
            Action(s.folder, a);
            list += (list.empty() ? "" : ", ") + T(a);
        }
        // The sink and the debug flag are set before the build because the boss starts by itself
        // and its first index must be caught. The flag is shared by all tests, so it is switched
        // off again after the loop.
        auto log = std::make_shared<host::MemoryLogSink>();
        s.world.GetLog().AddSink(log);
        Log::debug = true;
        s.Build(R"(, "_idle": "templates/idle.json", "_sequence": true, "_sequenceAttacks": [)" + list +
                R"(], "_activateOnStart": true)");
        // Each action and each idle takes 0.5 s; every idle adds a 1 s pause.
        while (Acts().size() < c.acts.size()) s.world.Step();
        Log::debug = false;
        EXPECT_EQ(Acts(), c.acts);
        std::vector<int> indices;
        for (const auto& e : log->Entries()) {
            // The colour markup has to go first, since the prefix is looked for at position 0. The
            // prefix is 18 characters long, so the number starts at offset 18.
            const std::string text = host::Logger::StripRichText(e.text);
            if (text.rfind("BOSS ACTION INDEX ", 0) == 0) indices.push_back(std::stoi(text.substr(18)));
        }
        EXPECT_EQ(indices, c.indices);
        // The loop stops as A starts again, so the index has already wrapped round to 0.
        EXPECT_EQ(s.boss->CurrentAttackIndex(), 0);
        for (const auto& j : journal) EXPECT_NE(j[0], '-') << "sequence mode deactivates nothing between steps";
    }
}

// The boss stands at the origin, so `playerX` is the distance. With a radius of 3, 2.99 plays
// "near" while exactly 3 already plays "far".
TEST(BossController, RandomModeUsesTheDrawnCloseActionOnlyStrictlyInsideItsRadius) {
    struct Case {
        const char* name;
        float playerX;
        bool withMelee;
        const char* played;
    };
    for (const Case c : {Case{"inside", 2.99f, true, "near"}, Case{"exactly on the radius", 3, true, "far"},
                         Case{"outside", 5, true, "far"}, Case{"no close actions", 1, false, "far"}}) {
        SCOPED_TRACE(c.name);
        Controller s;
        Action(s.folder, "idle");
        Action(s.folder, "far");
        Action(s.folder, "near", 3);
        s.Build(std::string(R"(, "_idle": "templates/idle.json", "_attackRange": ["templates/far.json"],
            "_attackMelee": [)") + (c.withMelee ? T("near") : "") + R"(], "_activateOnStart": true)",
                {c.playerX, 0, 0});
        const double start = s.Now();
        while (Acts().size() < 2) s.world.Step();
        // The 1.5 s are 0.5 s of idle plus the pause of 1 s; the tolerance is three frames of 1/60
        // s.
        EXPECT_NEAR(s.Now() - start, 1.5, 0.05) << "the idle, then a second's pause";
        EXPECT_EQ(Acts()[1], c.played);
        // The cycle deactivates the close actions, then the long ones, then the idle.
        std::vector<std::string> expected;
        if (c.withMelee) expected.push_back("-near");
        expected.insert(expected.end(), {"-far", "-idle", c.played});
        // Entry 0 is the opening idle and is skipped. In the "inside" case the rest reads "-near",
        // "-far", "-idle", "near": every action is deactivated before the drawn one starts,
        // including those that never ran.
        EXPECT_EQ(std::vector<std::string>(journal.begin() + 1, journal.end()), expected);
        while (Acts().size() < 3) s.world.Step();
        EXPECT_NEAR(s.Now() - start, 3, 0.05) << "the action, a second's pause, then the next cycle";
    }
}

// The player goes after one frame, while the idle is still running. A full cycle takes 3 s, so the
// 10 s would show several more performances if the boss carried on.
TEST(BossController, APlayerGoneWhileTheBossIdlesStopsItAfterThePause) {
    Controller s;
    Action(s.folder, "idle");
    Action(s.folder, "far");
    s.Build(R"(, "_idle": "templates/idle.json", "_attackRange": ["templates/far.json"], "_activateOnStart": true)");
    s.world.Step();
    ASSERT_EQ(Acts(), std::vector<std::string>{"idle"});
    s.world.Destroy(*s.world.Find("Player"));
    s.world.StepSeconds(10);
    EXPECT_EQ(Acts(), std::vector<std::string>{"idle"});
}

TEST(BossController, DeathMidAttackDeactivatesEveryActionAndTheGoneBossClearsTheMarkers) {
    Controller s;
    s.folder.Write("templates/idle.json", R"({"name": "Idle", "components": [{"type": "BossIdle"}]})");
    // The mask 256 is 1 << 8, the layer the scene gives the player.
    s.folder.Write("templates/hit.json", R"({"name": "Hit", "components": [{"type": "BossJumpAndHit",
        "_playerLayer": 256, "_damage": 5, "_attackDelay": 2, "_attackRadius": 3}]})");
    Action(s.folder, "appear");
    s.Build(R"(, "_appear": "templates/appear.json", "_idle": "templates/idle.json", "_sequence": true,
        "_sequenceAttacks": ["templates/hit.json"], "_activateOnStart": true)",
            {0, 0, 10}, true, 5);
    // The appear (0.5 s), the jump (2 s warning, 1 s of cracks), two idles with their pauses, and into the
    // second jump's warning. The player stands clear.
    s.world.StepSeconds(6.5);
    // The circle's scale is twice the attack radius of 3. This proves that a warning is on screen
    // at the moment of death; without it the checks for cleared markers would prove nothing.
    ASSERT_EQ(s.CircleSize(), 6);
    auto* idle = s.world.FindObjectsOfType<BossIdle>()[0];
    ASSERT_TRUE(idle->Activated());
    // The 5 points equal the boss's hit points, so this kills at once. Deactivation is checked
    // before the next step because it happens inside the call.
    s.Find<Body>("Boss").TakeDamage(5, 0, 0);
    EXPECT_FALSE(idle->Activated());
    EXPECT_FALSE(s.world.FindObjectsOfType<BossJumpAndHit>()[0]->Activated());
    // The appear finished long ago, yet it is deactivated as well: death reaches every action, not
    // just the running one.
    EXPECT_EQ(journal, (std::vector<std::string>{"appear", "-appear"}));
    s.world.Step();
    EXPECT_EQ(s.world.Find("Boss"), nullptr);
    EXPECT_EQ(s.CircleSize(), 0);
    EXPECT_EQ(s.FillSize(), 0);
    EXPECT_EQ(s.CracksSize(), 0);
    EXPECT_EQ(journal.back(), "xappear");
    // The player is now one unit from the origin, and 3 s is longer than the 2 s warning, so a
    // strike still pending would have time to land.
    s.world.Find("Player")->GetTransform().SetPosition({1, 0, 0});
    s.world.StepSeconds(3);
    EXPECT_EQ(s.Player().CurrentHitPoints(), 100) << "the strike died with the boss";
    EXPECT_EQ(s.world.FindObjectsOfType<BossIdle>().size(), 1u) << "action objects stay";
}

TEST(BossController, TheGeneratorArmsABossThatActsInTheSameFrameAndClearAllRemovesIt) {
    // This test does not use `Controller`, so it has to empty the journal itself.
    journal.clear();
    const auto action = [](const std::string& label) {
        return std::pair<std::string, std::string>("templates/" + label + ".json",
                                                   R"({"components": [{"type": "ScriptedAction", "_label": ")" + label + "\"}]}");
    };
    // The boss template sets neither a target nor `_activateOnStart`. Both the target and the
    // first idle seen below must therefore come from the generator.
    WaveScene s({"Boss_1:1"}, false, "",
                {action("idle"), action("far"),
                 {"templates/coin.json", R"({"name": "Coin", "components": [{"type": "TakebleObject"}]})"},
                 {"templates/boss.json", R"({"name": "Boss", "components": [{"type": "Body", "_hpCount": 1},
                     {"type": "MoneyDrop", "_coin": "templates/coin.json"},
                     {"type": "BossController", "_body": ".", "_moneyDrop": ".", "_idle": "templates/idle.json",
                      "_attackRange": ["templates/far.json"]}]})"}});
    auto* generator = s.world.FindObjectsOfType<EnemyGenerator>()[0];
    generator->SpawnOnce(ZombieType::Boss_1, {3, 0, 7});
    EXPECT_EQ(Acts(), std::vector<std::string>{"idle"}) << "no appear: the first idle starts at once";
    auto* boss = s.world.FindObjectsOfType<BossController>()[0];
    EXPECT_EQ(boss->Target(), s.world.Find("Player"));
    // The idle and its pause end at 1.5 s and the next action runs until 2 s, so 1.7 s puts the
    // clearing in the middle of "far".
    s.world.StepSeconds(1.7);
    ASSERT_EQ(Acts().size(), 2u);
    s.controller->ClearAll();
    s.world.StepSeconds(5);
    EXPECT_TRUE(s.world.FindObjectsOfType<BossController>().empty());
    EXPECT_EQ(Acts().size(), 2u);
    EXPECT_EQ(journal.back(), "xfar") << "cleared, not deactivated";
}

}  // namespace
}  // namespace game::testing
