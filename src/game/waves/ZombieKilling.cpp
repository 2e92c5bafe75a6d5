/*
 * Forwards a body's death event to the wave controller, tagged with the configured kind. The
 * subscription lives only while the component is enabled, and with `_inWave` off none is made, so
 * Died is not reached through it.
 */
#include "game/waves/ZombieKilling.h"

#include "game/combat/Body.h"
#include "game/waves/WaveController.h"

namespace game {

RW_REGISTER_COMPONENT(ZombieKilling);

void ZombieKilling::Describe(host::TypeBuilder& t) {
    t.Field("_zombieType", &ZombieKilling::_zombieType, "The kind counted.");
    t.Field("_body", &ZombieKilling::_body, "The zombie's body.").Required();
    t.Field("_inWave", &ZombieKilling::_inWave, true, "The death counts for the current wave.");
}

void ZombieKilling::OnEnable() {
    if (_inWave) _body->OnDied.Add(this, &ZombieKilling::Died);
}

void ZombieKilling::OnDisable() {
    // The body may already be gone at this point, so the reference is resolved before
    // unsubscribing.
    if (Body* body = _body.Get(); body && _inWave) body->OnDied.Remove(this, &ZombieKilling::Died);
}

void ZombieKilling::Died() {
    if (WaveController* waves = WaveController::Instance()) waves->ZombieKilled(_zombieType);
}

}  // namespace game
