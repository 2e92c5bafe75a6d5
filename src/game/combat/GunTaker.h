#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace game {

class WeaponEquipment;

/// Marks a collider of a character as able to take guns for its equipment.
class GunTaker : public host::Component {
    RW_COMPONENT(GunTaker)
public:
    static void Describe(host::TypeBuilder& t);

    WeaponEquipment* Equipment() const { return _weaponEquipment.Get(); }

private:
    host::Ref<WeaponEquipment> _weaponEquipment;
};

}  // namespace game
