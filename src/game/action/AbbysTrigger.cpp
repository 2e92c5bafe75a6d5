/*
 * Ends the run of a runner who enters the trigger: the path movement brakes over a delay, then the
 * death checker takes over.
 */
#include "game/action/AbbysTrigger.h"

#include "game/action/DieChecker.h"
#include "game/action/Movement.h"
#include "game/core/Tools.h"
#include "host/core/GameObject.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(AbbysTrigger);

void AbbysTrigger::Describe(host::TypeBuilder& t) {
    t.Field("_movement", &AbbysTrigger::_movement, "The runner's path movement.").Required();
    t.Field("_dieChecker", &AbbysTrigger::_dieChecker, "The runner's death checker.").Required();
    t.Field("_layer", &AbbysTrigger::_layer, "Layers that set the trigger off.");
    t.Field("_delay", &AbbysTrigger::_delay, "Seconds from entering to death.", host::FieldRange{0, 60});
}

void AbbysTrigger::OnTriggerEnter(host::Collider& other) {
    // `_enabled` means already set off; Die sets it and nothing clears it, so later entries are
    // ignored.
    if (_enabled || !Tools::HasLayer(_layer, other.GetGameObject().Layer())) return;
    Tools::LaunchIEnum(*this, Die(), _die);
}

host::Routine AbbysTrigger::Die() {
    _enabled = true;
    // The braking time equals the wait, so a `_delay` of 2 puts the death at the end of a 2 s
    // slowdown.
    _movement->RemoveSpeed(true, _delay);
    co_await host::WaitForSeconds(_delay);
    if (DieChecker* checker = _dieChecker.Get()) checker->Die();
}

}  // namespace game
