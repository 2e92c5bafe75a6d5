/*
 * Starts play from the menu along one of two routes, then swaps the menu canvas for the in-game
 * controls. The tutorial goes straight to GameManager, while an ordinary level prepares its waves
 * first and then starts through LevelManager.
 */
#include "game/core/LevelStarter.h"

#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/waves/WaveController.h"

namespace game {

RW_REGISTER_COMPONENT(LevelStarter);

void LevelStarter::Describe(host::TypeBuilder& t) {
    t.Field("_controlCanvas", &LevelStarter::_controlCanvas, "In-game controls, shown when the level starts.");
    t.Field("_menuCanvas", &LevelStarter::_menuCanvas, "The start menu, hidden when the level starts.");
    t.Field("joystick", &LevelStarter::joystick, "The level's on-screen joystick.");
    t.Field("_tutor", &LevelStarter::_tutor, "This is the tutorial scene.");
    t.Operation("StartLevel", &LevelStarter::StartLevel);
}

void LevelStarter::StartLevel() {
    // A manager that is not found just skips its step; the canvases below are swapped either way,
    // so both must be assigned.
    if (_tutor) {
        if (GameManager* game = GameManager::Instance()) game->LevelStart(-1);
    } else {
        // A level without waves (a plain walk to the finish) has no wave controller.
        if (WaveController* waves = WaveController::Instance()) waves->Init();
        if (LevelManager* levels = LevelManager::Instance()) levels->StartLevel();
    }
    _controlCanvas->SetActive(true);
    _menuCanvas->SetActive(false);
}

}  // namespace game
