/*
 * Turns a win or a loss triggered from the scene into two steps: report the outcome to
 * GameManager, then have WaveController clear everything. Each step is skipped on its own when its
 * manager is not found, so a level without waves still ends.
 */
#include "game/core/LevelStateChanger.h"

#include "game/core/GameManager.h"
#include "game/waves/WaveController.h"

namespace game {

RW_REGISTER_COMPONENT(LevelStateChanger);

void LevelStateChanger::Describe(host::TypeBuilder& t) {
    t.Field("_isBonus", &LevelStateChanger::_isBonus, "Win counts as a bonus-level win.");
    t.Operation("Win", &LevelStateChanger::Win);
    t.Operation("Lose", &LevelStateChanger::Lose);
}

namespace {
void ClearArena() {
    if (WaveController* waves = WaveController::Instance()) waves->ClearAll();
}
}  // namespace

void LevelStateChanger::Win() {
    if (GameManager* game = GameManager::Instance()) game->LevelWin(_isBonus);
    ClearArena();
}

void LevelStateChanger::Lose() {
    if (GameManager* game = GameManager::Instance()) game->LevelLose(true);
    ClearArena();
}

}  // namespace game
