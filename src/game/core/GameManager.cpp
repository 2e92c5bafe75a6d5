#include "game/core/GameManager.h"

#include "game/core/LevelManager.h"
#include "game/progression/BonusLevelController.h"

namespace game {

RW_REGISTER_COMPONENT(GameManager);

void GameManager::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Operation("RestartLevel", &GameManager::RestartLevel);
    t.Operation("BonusLevelWin", &GameManager::BonusLevelWin);
}

// The level sequencer takes one outcome per loaded level; a scene started without it (only in
// tests and tools) raises every win and loss.
void GameManager::LevelWin(bool isBonus) {
    LevelManager* levels = LevelManager::Instance();
    if (levels && !levels->TakeWin(isBonus)) return;
    if (levels) levels->EndLevel(LevelManager::Result::Win, isBonus);
    OnWon.Raise(isBonus);
}

void GameManager::LevelLose(bool withPastTravel) {
    LevelManager* levels = LevelManager::Instance();
    const bool payout = levels && levels->IsBonusLevel() && !withPastTravel;
    if (levels && !levels->TakeLoss(payout)) return;
    if (levels) levels->EndLevel(LevelManager::Result::Lose, false);
    if (payout) {
        // A bonus level is never lost: its controller pays out and wins it (LevelWin(true)).
        if (BonusLevelController* bonus = BonusLevelController::Instance()) bonus->Finish();
        return;
    }
    OnLost.Raise(withPastTravel);
}

void GameManager::LevelStart(int levelId) { OnLevelStarted.Raise(levelId); }

void GameManager::BonusLevelWin() { OnBonusLevelWon.Raise(); }

void GameManager::LevelRestart(int /*levelId*/) {}

void GameManager::RestartLevel() {
    if (LevelManager* levels = LevelManager::Instance()) levels->RestartLevel();
}

}  // namespace game
