#include "game/core/GameManager.h"

#include "game/core/LevelManager.h"

namespace game {

RW_REGISTER_COMPONENT(GameManager);

void GameManager::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Operation("RestartLevel", &GameManager::RestartLevel);
    t.Operation("BonusLevelWin", &GameManager::BonusLevelWin);
}

// A scene started without the level sequencer (only in tests and tools) still raises the events.
void GameManager::LevelWin(bool isBonus) {
    if (LevelManager* levels = LevelManager::Instance()) levels->EndLevel(LevelManager::Result::Win, isBonus);
    OnWon.Raise(isBonus);
}

void GameManager::LevelLose(bool withPastTravel) {
    LevelManager* levels = LevelManager::Instance();
    if (levels) levels->EndLevel(LevelManager::Result::Lose, false);
    if (levels && levels->IsBonusLevel() && !withPastTravel) {
        // A bonus level is never lost: its controller pays out and wins it (LevelWin(true)).
        // That controller comes with the bonus-level payout; until then the loss ends here.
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
