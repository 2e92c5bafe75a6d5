/*
 * Runs an endless on/off cycle in a routine started by OnEnable, and slows those who enter during
 * an on phase. The `active` flag links the two: Switch writes it and OnTriggerEnter reads it. The
 * wait between phases is taken from `_delay` each time round.
 */
#include "game/world/ActiveController.h"

#include "game/core/Tools.h"
#include "game/player/JoystickMovement.h"
#include "host/content/ContentCheck.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(ActiveController);

void ActiveController::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &ActiveController::_layer, "Layers of who is slowed on stepping in.");
    t.Field("_gameObject", &ActiveController::_gameObject,
            "The visible patch switched on and off (not the controller's own object or one above it).")
        .Required();
    t.Field("_delay", &ActiveController::_delay, "Seconds of each on and off phase.", {0, 1e6});
    t.Check(&ActiveController::CheckContent);
}

void ActiveController::CheckContent(host::ContentCheck& check) const {
    // Switching its own object off would stop the controller with it, and each re-enable would
    // start another switching chain.
    if (check.RefHolds(*this, "_gameObject")) {
        check.Error("/_gameObject", "names the controller's own object or one above it; name the visible patch");
    }
}

// Each enable begins with an on phase; the handle is kept in `_switching`.
void ActiveController::OnEnable() { LaunchRoutine(_switching, Switch(true)); }

host::Routine ActiveController::Switch(bool state) {
    for (;;) {
        // Set before the patch and the event, so a listener that asks Active() gets the same state
        // it was passed.
        active = state;
        if (host::GameObject* patch = _gameObject.Get()) patch->SetActive(state);
        if (OnActive.Count() > 0) OnActive.Raise(state);
        co_await host::WaitForSeconds(_delay);
        // Flipped after the wait, so the first phase lasts its full time: with a delay of 1 the
        // patch is on at 0 s, off at 1 s and on again at 2 s.
        state = !state;
    }
}

void ActiveController::OnTriggerEnter(host::Collider& other) {
    if (!active || !Tools::HasLayer(_layer, other.GetGameObject().Layer())) return;
    if (JoystickMovement* movement = other.GetGameObject().GetComponent<JoystickMovement>()) movement->SlowDown(2, 2, 0);
}

}  // namespace game
