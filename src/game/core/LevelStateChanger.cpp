#include "game/core/LevelStateChanger.h"

#include "game/core/GameManager.h"

namespace game {

RW_REGISTER_COMPONENT(LevelStateChanger);

void LevelStateChanger::Describe(host::TypeBuilder& t) {
    t.Field("_isBonus", &LevelStateChanger::_isBonus, "Win counts as a bonus-level win.");
    t.Operation("Win", &LevelStateChanger::Win);
    t.Operation("Lose", &LevelStateChanger::Lose);
}

// Both also clear the arena's remaining zombies (WaveController.ClearAll) once arenas have waves.
void LevelStateChanger::Win() {
    if (GameManager* game = GameManager::Instance()) game->LevelWin(_isBonus);
}

void LevelStateChanger::Lose() {
    if (GameManager* game = GameManager::Instance()) game->LevelLose(true);
}

}  // namespace game
