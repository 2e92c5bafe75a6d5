/*
 * Declares a component with one private handler for each GameManager event it subscribes to, and
 * references to the objects those handlers switch.
 */
#pragma once

#include "game/core/EventBehaviour.h"
#include "host/core/GameObject.h"

namespace game {

/// Switches the level's screens as the game state changes.
class GameStatePresenter : public EventBehaviour {
    RW_COMPONENT(GameStatePresenter)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void WinPresenter(bool isBonus);
    void LosePresenter(bool withPastTravel);
    void LevelRestarted(int levelId);
    void LevelStarted(int levelId);
    host::Routine Win(bool isBonus);

    host::Ref<host::GameObject> _confetti;
    host::Ref<host::GameObject> _winObject;
    // May be left empty: the handlers test this one, but use the other three directly.
    host::Ref<host::GameObject> _loseObject;
    host::Ref<host::GameObject> _battleObject;
};

}  // namespace game
