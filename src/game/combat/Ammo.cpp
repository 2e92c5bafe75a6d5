/*
 * Exposes an ammunition pickup's two settings, the kind of rounds and their number, to content.
 */
#include "game/combat/Ammo.h"

namespace game {

RW_REGISTER_COMPONENT(Ammo);

void Ammo::Describe(host::TypeBuilder& t) {
    t.Field("AmmoType", &Ammo::_ammoType, "Which guns this pickup refills.");
    t.Field("Count", &Ammo::_count, "Rounds added to the reserve of every equipped gun of the kind.", {0, 1e6});
}

}  // namespace game
