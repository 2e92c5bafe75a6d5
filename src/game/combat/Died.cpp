#include "game/combat/Died.h"

#include "game/combat/Body.h"
#include "game/player/Rig.h"

namespace game {

RW_REGISTER_COMPONENT(Died);

void Died::Describe(host::TypeBuilder& t) {
    t.Field("_body", &Died::_body, "The body whose death switches the ragdoll on.");
    t.Field("_rig", &Died::_rig, "The ragdoll switch.");
}

void Died::OnEnable() { _body->OnDied.Add(this, &Died::BodyDied); }

void Died::OnDisable() {
    // A body destroyed before us took its event with it.
    if (Body* body = _body.Get()) body->OnDied.Remove(this, &Died::BodyDied);
}

void Died::BodyDied() { _rig->Enable(); }

}  // namespace game
