/*
 * Attacks by playing a particle effect; target and actor are ignored, so the direction is that of
 * the effect itself.
 */
#include "game/enemies/SpewAttack.h"

#include "game/core/Log.h"
#include "host/core/GameObject.h"
#include "host/physics/ParticleSystem.h"

namespace game {

RW_REGISTER_COMPONENT(SpewAttack);

void SpewAttack::Describe(host::TypeBuilder& t) {
    t.Field("_damage", &SpewAttack::_damage, "Kept for the record: the particles cost one hit point each.", {0, 1e9});
    t.Field("_effect", &SpewAttack::_effect, "The spit; the mount point's particle effect replaces it.");
}

// Replaces an authored effect even when the point's object has no particle system; Attack then
// only logs.
void SpewAttack::SetDefaultPoint(host::Transform& point) { _effect = point.GetGameObject().GetComponent<host::ParticleSystem>(); }

void SpewAttack::Attack(Body* /*target*/, host::Transform& /*actor*/) {
    Log::_("Attack -> Spew");
    if (host::ParticleSystem* effect = _effect.Get()) effect->Play();
}

}  // namespace game
