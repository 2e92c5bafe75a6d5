#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/ui/Joystick.h"

namespace game {

/// The start control of a level's menu: starts the level and swaps the menu for the controls.
class LevelStarter : public host::Component {
    RW_COMPONENT(LevelStarter)
public:
    /// The level's on-screen joystick (fetched by the character's animation on its first frame).
    host::Ref<host::Joystick> joystick;

    static void Describe(host::TypeBuilder& t);

    void StartLevel();

private:
    host::Ref<host::GameObject> _controlCanvas;
    host::Ref<host::GameObject> _menuCanvas;
    bool _tutor = false;
};

}  // namespace game
