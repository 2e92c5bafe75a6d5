/*
 * Turns window events into game input in two steps. Take records keys, clicks, a slider value and
 * the stick's drag as events arrive; Feed, which Attach registers with the world's Input, later
 * applies them to the widgets. What a pointer press lands on is kept as the grab, and it decides
 * what moves and the release mean until the pointer goes up. The pointer methods read the world,
 * so Attach must come before Take.
 */
#include "app/window/PersonInput.h"

#include <algorithm>
#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/input/Input.h"
#include "host/ui/Button.h"
#include "host/ui/Joystick.h"
#include "host/ui/Slider.h"
#include "view/ScreenFit.h"
#include "view/UiLayout.h"
#include "view/Window.h"

namespace app {
namespace {

// A thumb that lands a little outside the drawn base still takes the stick.
constexpr float kStickReach = 1.3f;

bool Shown(const host::Component& c) { return c.IsActiveAndEnabled() && !c.GetGameObject().IsDestroying(); }

// Widgets in the order they are drawn (parents first, siblings in order), so the last hit is the
// one on top.
void InDrawOrder(const host::GameObject& object, std::vector<const host::GameObject*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    out.push_back(&object);
    for (const host::Transform* child : object.GetTransform().Children()) InDrawOrder(child->GetGameObject(), out);
}

// Gives the slot in _held: 0 up, 1 down, 2 left, 3 right, or -1 for a key that does not steer.
int SteerIndex(host::Key key) {
    switch (key) {
        case host::Key::W: case host::Key::UpArrow: return 0;
        case host::Key::S: case host::Key::DownArrow: return 1;
        case host::Key::A: case host::Key::LeftArrow: return 2;
        case host::Key::D: case host::Key::RightArrow: return 3;
        default: return -1;
    }
}

host::Joystick* FirstStick(const host::World& world) {
    for (host::Joystick* s : world.FindObjectsOfType<host::Joystick>()) {
        if (Shown(*s)) return s;
    }
    return nullptr;
}

}  // namespace

void PersonInput::Attach(host::World& world) {
    Detach();
    _world = &world;
    // The feeder captures `this`, so it must be removed before this object goes away.
    _feeder = world.Get<host::Input>().AddFeeder([this](host::Input& input) { Feed(input); });
}

void PersonInput::Detach() {
    if (_world && _feeder >= 0) _world->Get<host::Input>().RemoveFeeder(_feeder);
    _world = nullptr;
    _feeder = -1;
}

const host::GameObject* PersonInput::Pressed() const {
    const host::Button* b = _grab == Grab::Button ? _button.Get() : nullptr;
    return b ? &b->GetGameObject() : nullptr;
}

bool PersonInput::Take(const view::WindowEvent& event, const view::ScreenFit& fit) {
    using Kind = view::WindowEvent::Kind;
    const host::Vector2 at = fit.ToGame({event.x, event.y});
    const bool onScreen = at.x >= 0 && at.y >= 0 && at.x <= fit.gameWidth && at.y <= fit.gameHeight;
    switch (event.kind) {
        case Kind::PointerDown:
            // Only a press has to be on the screen; moves and releases outside it still count, so
            // a drag may leave the screen and end there.
            if (!onScreen) return false;
            PointerDown(at);
            return true;
        case Kind::PointerMove:
            PointerMove(at);
            return false;
        case Kind::PointerUp:
            PointerUp(at);
            return false;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            // Dropping repeats makes a held key count as one press.
            if (event.key == host::Key::None || event.repeat) return false;
            const bool down = event.kind == Kind::KeyDown;
            if (const int i = SteerIndex(event.key); i >= 0) _held[i] = down;
            _keys.emplace_back(event.key, down);
            return down;
        }
        case Kind::Quit: break;
    }
    return false;
}

void PersonInput::PointerDown(host::Vector2 at) {
    const view::UiLayout layout(*_world);
    std::vector<const host::GameObject*> order;
    for (const auto& o : _world->Objects()) {
        // Starts at the roots only, since the recursion reaches the children through their
        // parents.
        if (!o->GetTransform().Parent()) InDrawOrder(*o, order);
    }
    _grab = Grab::None;
    // Walks from the topmost widget down and stops at the first grab. An object that is no stick,
    // button or usable slider does not stop the search, so one below it can still be hit.
    for (auto it = order.rbegin(); it != order.rend() && _grab == Grab::None; ++it) {
        const host::GameObject& o = **it;
        const std::optional<view::UiRect> rect = view::UiLayout::Placed(o) ? layout.RectOf(o) : std::nullopt;
        if (!rect) continue;
        if (auto* stick = o.GetComponent<host::Joystick>(); stick && Shown(*stick)) {
            view::UiRect reach = *rect;
            // A base 200 wide reaches as if it were 260, 30 more on each side.
            reach.size = reach.size * kStickReach;
            if (!reach.Contains(at)) continue;
            _grab = Grab::Stick;
            _stick = stick;
            _dragging = true;
            // A press without movement already sets the drag. _grab and _stick must be set first,
            // as PointerMove reads them.
            PointerMove(at);
        } else if (auto* button = o.GetComponent<host::Button>(); button && Shown(*button) && rect->Contains(at)) {
            _grab = Grab::Button;
            _button = button;
        } else if (auto* slider = o.GetComponent<host::Slider>(); slider && Shown(*slider) && slider->Interactable() &&
                                                                   rect->Contains(at)) {
            _grab = Grab::Slider;
            _slider = slider;
            PointerMove(at);
        }
    }
}

void PersonInput::PointerMove(host::Vector2 at) {
    const view::UiLayout layout(*_world);
    if (_grab == Grab::Stick) {
        const host::Joystick* stick = _stick.Get();
        const std::optional<view::UiRect> rect = stick ? layout.RectOf(stick->GetGameObject()) : std::nullopt;
        if (!rect) return;
        // With a 200 by 200 base and a handle range of 1 the radius is 100, so a pointer 50 right
        // of the centre gives (0.5, 0). Farther out the drag gets longer than 1; it is not limited
        // here.
        const float radius = std::min(rect->size.x, rect->size.y) / 2 * stick->HandleRange();
        _drag = radius > 0 ? host::Vector2((at.x - rect->centre.x) / radius, (at.y - rect->centre.y) / radius) : host::Vector2();
    } else if (_grab == Grab::Slider) {
        const host::Slider* slider = _slider.Get();
        const std::optional<view::UiRect> rect = slider ? layout.RectOf(slider->GetGameObject()) : std::nullopt;
        if (!rect || rect->size.x <= 0) return;
        // On a slider 200 wide going from 0 to 10, a pointer 50 from the left gives t = 0.25 and
        // the value 2.5. Beyond the ends the clamp holds it at the minimum or maximum.
        const float t = std::clamp((at.x - rect->Left()) / rect->size.x, 0.0f, 1.0f);
        _sliderValue = slider->MinValue() + t * (slider->MaxValue() - slider->MinValue());
    }
}

void PersonInput::PointerUp(host::Vector2 at) {
    if (_grab == Grab::Stick) {
        _dragging = false;
    } else if (_grab == Grab::Button) {
        // A press counts where it is let go over the same button, as on a phone.
        const host::Button* button = _button.Get();
        const std::optional<view::UiRect> rect = button ? view::UiLayout(*_world).RectOf(button->GetGameObject()) : std::nullopt;
        // The click is only queued; Feed carries it out.
        if (rect && rect->Contains(at)) _clicks.push_back(_button);
    }
    _grab = Grab::None;
}

host::Vector2 PersonInput::KeyStick() const {
    // Opposite keys held together cancel out to 0.
    return {(_held[3] ? 1.0f : 0.0f) - (_held[2] ? 1.0f : 0.0f), (_held[0] ? 1.0f : 0.0f) - (_held[1] ? 1.0f : 0.0f)};
}

void PersonInput::Feed(host::Input& input) {
    // Replays the changes in the order they came, so a key pressed and let go between two feeds
    // still gives both calls.
    for (const auto& [key, down] : _keys) {
        if (down) {
            input.PressKey(key);
        } else {
            input.ReleaseKey(key);
        }
    }
    _keys.clear();
    for (host::Ref<host::Button>& b : _clicks) {
        // The button may have gone since the release, for instance through an earlier click in
        // this loop, so it is looked up again.
        if (host::Button* button = b.Get()) button->Click();
    }
    _clicks.clear();
    if (_sliderValue) {
        // Several moves between feeds leave just the last value, which is dropped if the slider is
        // gone or no longer interactable.
        if (host::Slider* slider = _slider.Get(); slider && slider->Interactable()) slider->SetValue(*_sliderValue);
        _sliderValue.reset();
    }
    // The stick: a drag on it, else the steering keys; let go once when neither holds it.
    const host::Vector2 keys = KeyStick();
    host::Joystick* stick = _dragging ? _stick.Get() : FirstStick(*_world);
    if (stick && (_dragging || keys.SqrMagnitude() > 0)) {
        // Normalizing makes two keys push no harder than one: (1, 1) becomes about (0.71, 0.71).
        stick->SetInput(_dragging ? _drag : keys.Normalized());
        _driven = stick;
    } else if (host::Joystick* held = _driven.Get()) {
        // Resetting _driven afterwards keeps later feeds from releasing the stick again.
        held->Release();
        _driven.Reset();
    }
}

}  // namespace app
