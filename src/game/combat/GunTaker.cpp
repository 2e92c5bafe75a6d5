/*
 * Registers the component and exposes its link to the equipment that receives guns.
 */
#include "game/combat/GunTaker.h"

#include "game/combat/WeaponEquipment.h"

namespace game {

RW_REGISTER_COMPONENT(GunTaker);

void GunTaker::Describe(host::TypeBuilder& t) {
    t.Field("_weaponEquipment", &GunTaker::_weaponEquipment, "The equipment that takes the guns.");
}

}  // namespace game
