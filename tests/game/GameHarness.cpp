/*
 * Gives game tests their clickable level UI: one function writes the UI template that the level
 * scenes instantiate, the other presses a button of the loaded scene by its path below the UI
 * root. The template has to be written before the content is loaded.
 */
#include "game/GameHarness.h"

#include <stdexcept>

#include "host/ui/Button.h"

namespace game::testing {

void GameHarness::Click(const std::string& path) {
    host::GameObject* root = world.Find("UI");
    // A null passes down the chain, so a missing root, child or Button ends in the one throw
    // below, which names the path.
    host::Transform* at = root ? root->GetTransform().Find(path) : nullptr;
    host::Button* button = at ? at->GetGameObject().GetComponent<host::Button>() : nullptr;
    if (!button) throw std::runtime_error("no button UI/" + path);
    button->Click();
}

void GameHarness::WriteTemplate() {
    // Binding targets are relative to the button's own object: from Menu/Start, "../.." climbs
    // over Menu to the UI root, which carries the level components.
    folder.Write("templates/ui.json", R"({
      "name": "UI",
      "components": [
        {"type": "LevelStarter", "_controlCanvas": "Controls", "_menuCanvas": "Menu"},
        {"type": "LevelStateChanger"},
        {"type": "GameStatePresenter", "_confetti": "Screens/Confetti", "_winObject": "Screens/Win",
         "_loseObject": "Screens/Lose", "_battleObject": "Screens/Battle"}
      ],
      "children": [
        {"name": "Menu", "children": [
          {"name": "Start", "components": [{"type": "Button", "_bindings": [{"target": "../..", "operation": "StartLevel"}]}]}]},
        {"name": "Controls", "active": false, "children": [
          {"name": "Win", "components": [{"type": "Button", "_bindings": [{"target": "../..", "operation": "Win"}]}]},
          {"name": "Lose", "components": [{"type": "Button", "_bindings": [{"target": "../..", "operation": "Lose"}]}]}]},
        {"name": "Screens", "children": [
          {"name": "Battle"}, {"name": "Win", "active": false}, {"name": "Lose", "active": false},
          {"name": "Confetti", "active": false}]},
        {"name": "Label", "components": [{"type": "Text"}, {"type": "LevelPresenter", "global": false, "_text": "."}]},
        {"name": "Money", "components": [{"type": "Text"}, {"type": "MoneyPresenter", "_moneyText": "."}]}
      ]})");
}

}  // namespace game::testing
