#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/progression/BonusLevelController.h"
#include "game/progression/Economics.h"
#include "game/waves/WaveScene.h"

namespace game::testing {
namespace {

/// A bonus arena of three one-zombie waves, started, its wins recorded.
struct BonusArena : WaveScene {
    std::vector<bool> wins;

    BonusArena() : WaveScene({"Thrower:1", "Thrower:1", "Thrower:1"}, true) {
        Find<GameManager>("Managers").OnWon.Add([this](bool bonus) { wins.push_back(bonus); });
        world.Step();
        controller->Init();
    }
    BonusLevelController& Bonus() { return Find<BonusLevelController>("Bonus"); }
    Economics& Wallet() { return Find<Economics>("Managers"); }
    std::string Label(const std::string& name) {
        return world.Find("Bonus")->GetTransform().Find(name)->GetGameObject().GetComponent<host::Text>()->GetText();
    }
    /// Kills the spawned zombie of the current wave (spawned on the wave's first try).
    void ClearWave() {
        for (const auto& o : world.Objects()) {
            if (o->Name() == "Spawned" && !o->IsDestroying()) {
                o->GetComponent<Body>()->TakeDamage(1, 0, 0);
                break;
            }
        }
        world.Step();
    }
};

TEST(BonusLevel, DyingAtStageTwoPaysTheCollectedCoinsTimesThree) {
    BonusArena b;
    b.Wallet().AddCoins(30, true);
    b.ClearWave();
    EXPECT_EQ(b.Label("Mult"), "x2");
    EXPECT_EQ(b.Words(), "Nice!");  // replaces "WAVE 2" at once
    b.ClearWave();
    EXPECT_EQ(b.Label("Mult"), "x3");
    EXPECT_EQ(b.Count("AmmoBox"), 16);  // 8 at each wave end but the last
    b.Bonus().Finish();                 // the player's death
    EXPECT_EQ(b.Label("Money"), "30");
    EXPECT_EQ(b.Label("Times"), "x3");
    EXPECT_EQ(b.Label("Payout"), "90");
    EXPECT_EQ(b.Wallet().coins, 30 + 90);
    EXPECT_EQ(b.wins, std::vector<bool>{true});
    b.world.StepSeconds(1.3);  // the panel has appeared
    EXPECT_NEAR(b.world.Find("Dash")->GetTransform().LocalScale().y, 1, 1e-4);
    EXPECT_NEAR(b.Find<host::Text>("Payout").GetColor().a, 1, 1e-4);
}

TEST(BonusLevel, ClearingEveryWavePaysTimesFourOnceWithoutAWordOrAmmo) {
    BonusArena b;
    b.Wallet().AddCoins(30, true);
    b.ClearWave();
    b.ClearWave();
    b.Find<host::Text>("Words").SetText("");
    b.ClearWave();
    EXPECT_EQ(b.Count("AmmoBox"), 16);
    EXPECT_EQ(b.Label("Mult"), "x4");
    EXPECT_EQ(b.Label("Payout"), "120");
    EXPECT_EQ(b.Words(), "");
    EXPECT_EQ(b.Wallet().coins, 150);
    b.Bonus().Finish();  // a death after the last wave
    b.Bonus().AddMultilier();
    EXPECT_EQ(b.Wallet().coins, 150);
    EXPECT_EQ(b.wins, std::vector<bool>{true});
    EXPECT_EQ(b.Label("Mult"), "x4");  // past the last stage it stays there
}

TEST(BonusLevel, NothingCollectedOrCoinsSpentPayNothing) {
    for (int spent : {0, 50}) {
        BonusArena b;
        b.Wallet().AddCoins(100, false);  // brought into the level... after its start
        b.Wallet().ReduceCoins(100 + spent, false);
        b.ClearWave();
        b.Bonus().Finish();
        EXPECT_EQ(b.Label("Money"), "0") << spent;
        EXPECT_EQ(b.Label("Times"), "x2") << spent;
        EXPECT_EQ(b.Label("Payout"), "0") << spent;
        EXPECT_EQ(b.Wallet().coins, -spent) << spent;
    }
}

}  // namespace
}  // namespace game::testing
