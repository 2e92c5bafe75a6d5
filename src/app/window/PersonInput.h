#pragma once

#include <optional>
#include <vector>

#include "host/core/Ref.h"
#include "host/input/Key.h"
#include "host/math/Vector2.h"

namespace host {
class Button;
class GameObject;
class Input;
class Joystick;
class Slider;
class World;
}  // namespace host

namespace view {
struct ScreenFit;
struct WindowEvent;
}  // namespace view

namespace app {

/// A person's hands on the window, turned into what a phone gives the game: a drag on the
/// joystick deflects it (its dead zone and knob range as authored), a press and release on a
/// button clicks it, a drag on a slider sets it, WASD and the arrow keys hold the stick too, and
/// other keys go to the host keyboard. Everything applies at the world's input phase, through
/// the same widget models the input timeline drives, so Update sees one state per frame.
class PersonInput {
public:
    void Attach(host::World& world);
    void Detach();
    ~PersonInput() { Detach(); }

    /// Takes one window event (`fit` places the game's screen in the window). Returns true when
    /// the person acted on the game (a touch on its screen, a key it reads).
    bool Take(const view::WindowEvent& event, const view::ScreenFit& fit);

    /// The button held down, drawn pressed.
    const host::GameObject* Pressed() const;

private:
    enum class Grab { None, Stick, Button, Slider };

    void Feed(host::Input& input);
    void PointerDown(host::Vector2 at);
    void PointerMove(host::Vector2 at);
    void PointerUp(host::Vector2 at);
    host::Vector2 KeyStick() const;

    host::World* _world = nullptr;
    int _feeder = -1;
    Grab _grab = Grab::None;
    host::Ref<host::Joystick> _stick;
    host::Ref<host::Button> _button;
    host::Ref<host::Slider> _slider;
    host::Vector2 _drag;
    bool _dragging = false;
    // Held steering keys: up, down, left, right.
    bool _held[4] = {};
    host::Ref<host::Joystick> _driven;  // the stick this person holds deflected
    std::vector<host::Ref<host::Button>> _clicks;
    std::optional<float> _sliderValue;
    std::vector<std::pair<host::Key, bool>> _keys;
};

}  // namespace app
