#include "game/combat/TakeableWeapon.h"

#include <cstdint>

#include "game/combat/GunTaker.h"
#include "game/combat/WeaponEquipment.h"
#include "game/core/Tools.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(TakeableWeapon);

void TakeableWeapon::Describe(host::TypeBuilder& t) {
    t.Field("GunItem", &TakeableWeapon::_gunItem, "The gun record this pickup gives.").Required();
    t.Field("_layer", &TakeableWeapon::_layer, "Layers of whoever may take it (the player).");
}

void TakeableWeapon::Awake() {
    // The authored record is the content's, shared by every pickup of the kind: this pickup's
    // rounds must be its own, or firing one gun would drain the others lying around.
    if (_gunItem) _gunItem = std::make_shared<GunItem>(*_gunItem);
}

bool TakeableWeapon::IsTaker(const host::Collider& other) const {
    return Tools::HasLayer(_layer, other.GetGameObject().Layer());
}

void TakeableWeapon::OnTriggerEnter(host::Collider& other) {
    if (!IsTaker(other) || Dropped || _taken || !_gunItem) return;
    host::GameObject& taker = other.GetGameObject();
    WeaponEquipment* equipment = taker.GetComponent<WeaponEquipment>();
    if (!equipment) {
        if (GunTaker* hand = taker.GetComponent<GunTaker>()) equipment = hand->Equipment();
    }
    if (!equipment) return;
    _taken = true;
    equipment->PickUpWeapon(_gunItem);
    host::Transform* parent = GetTransform().Parent();
    GetWorld().Destroy(parent ? parent->GetGameObject() : GetGameObject());
}

void TakeableWeapon::OnTriggerExit(host::Collider& other) {
    if (IsTaker(other) && Dropped) Dropped = false;
}

}  // namespace game
