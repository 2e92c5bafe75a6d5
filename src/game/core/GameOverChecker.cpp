#include "game/core/GameOverChecker.h"

#include "game/combat/Body.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

namespace game {

RW_REGISTER_COMPONENT(GameOverChecker);

void GameOverChecker::Describe(host::TypeBuilder& t) {
    t.Field("_body", &GameOverChecker::_body, "The player's body.");
}

void GameOverChecker::RegisterEvents() {
    Body* body = _body.Get();
    if (body && GameManager::Instance()) body->OnDied.Add(this, &GameOverChecker::PlayerDied);
}

void GameOverChecker::UnregisterEvents() {
    Body* body = _body.Get();
    if (body && GameManager::Instance()) body->OnDied.Remove(this, &GameOverChecker::PlayerDied);
}

void GameOverChecker::PlayerDied() {
    // Without the level sequencer (a scene run on its own) there is no one to report the cause to.
    if (LevelManager* levels = LevelManager::Instance()) levels->WhoKill = _body->lastAttackType;
    if (GameManager* game = GameManager::Instance()) game->LevelLose(false);
}

}  // namespace game
