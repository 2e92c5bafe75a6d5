/*
 * Shows and hides the level's screens in answer to GameManager's events. The base class calls
 * RegisterEvents on enable and UnregisterEvents on disable, so a handler added to one list must be
 * added to the other. A win is handled in two parts, an immediate one in WinPresenter and a
 * delayed one in the Win routine; the other handlers switch their objects at once.
 */
#include "game/core/GameStatePresenter.h"

#include "game/core/GameManager.h"

namespace game {

RW_REGISTER_COMPONENT(GameStatePresenter);

void GameStatePresenter::Describe(host::TypeBuilder& t) {
    t.Field("_confetti", &GameStatePresenter::_confetti, "Confetti effect shown on a win.");
    t.Field("_winObject", &GameStatePresenter::_winObject, "Win screen.");
    t.Field("_loseObject", &GameStatePresenter::_loseObject, "Lose screen (optional).");
    t.Field("_battleObject", &GameStatePresenter::_battleObject, "Battle screen, hidden when the level ends.");
}

void GameStatePresenter::RegisterEvents() {
    GameManager* game = GameManager::Instance();
    // With no GameManager at this moment nothing is subscribed, and the next attempt comes with
    // the next enable.
    if (!game) return;
    game->OnWon.Add(this, &GameStatePresenter::WinPresenter);
    game->OnLost.Add(this, &GameStatePresenter::LosePresenter);
    game->OnLevelRestarted.Add(this, &GameStatePresenter::LevelRestarted);
    game->OnLevelStarted.Add(this, &GameStatePresenter::LevelStarted);
}

void GameStatePresenter::UnregisterEvents() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    game->OnWon.Remove(this, &GameStatePresenter::WinPresenter);
    game->OnLost.Remove(this, &GameStatePresenter::LosePresenter);
    game->OnLevelRestarted.Remove(this, &GameStatePresenter::LevelRestarted);
    game->OnLevelStarted.Remove(this, &GameStatePresenter::LevelStarted);
}

void GameStatePresenter::WinPresenter(bool isBonus) {
    StartRoutine(Win(isBonus));
    // Hidden without waiting for the routine, so the battle screen is gone before the win screen
    // appears 0.3 seconds later.
    _battleObject->SetActive(false);
}

host::Routine GameStatePresenter::Win(bool isBonus) {
    _confetti->SetActive(true);
    co_await host::WaitForSeconds(0.3f);
    // A bonus level shows its own result panel instead.
    if (!isBonus) _winObject->SetActive(true);
}

void GameStatePresenter::LosePresenter(bool /*withPastTravel*/) {
    if (host::GameObject* lose = _loseObject.Get()) lose->SetActive(true);
    _battleObject->SetActive(false);
}

void GameStatePresenter::LevelRestarted(int /*levelId*/) {
    if (host::GameObject* lose = _loseObject.Get()) lose->SetActive(false);
    _winObject->SetActive(false);
    _battleObject->SetActive(true);
}

void GameStatePresenter::LevelStarted(int /*levelId*/) { _battleObject->SetActive(false); }

}  // namespace game
