/*
 * Keeps a list of gun records and one live model built from the selected record. PickUpWeapon
 * fills or swaps a slot, SelectWeapon moves the selection, and ChangeWeapon rebuilds the model,
 * subscribes to its events and passes its attack radius to the range ring and the target search.
 * The weapon bar is drawn from the records' counts, not from the model. Events of the held gun
 * come back through Reloading and Fired, and the latter may select another slot.
 */
#include "game/combat/WeaponEquipment.h"

#include <string>

#include "game/bosses/AttackRadiusPresenter.h"
#include "game/combat/Gun.h"
#include "game/combat/TakeableWeapon.h"
#include "game/combat/TargetAIM.h"
#include "game/combat/WeaponPresenter.h"
#include "game/core/Log.h"
#include "game/player/CharacterAnimation.h"
#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Rigidbody.h"

namespace game {

RW_REGISTER_COMPONENT(WeaponEquipment);

void WeaponEquipment::Describe(host::TypeBuilder& t) {
    t.Field("_weaponPresenters", &WeaponEquipment::_weaponPresenters, "The weapon bar, one button per slot.");
    t.Field("_characterAnimation", &WeaponEquipment::_characterAnimation, "The holder's animation controller.");
    t.Field("_startGun", &WeaponEquipment::_startGun, "Gun record the player starts with; optional.");
    // ChangeWeapon relies on exactly these two own children to tell whether a gun model is also in
    // the hand, and uses the reference without a check.
    t.Field("_weaponKeeper", &WeaponEquipment::_weaponKeeper,
            "The hand: parent of the gun model, holding two children of its own.")
        .Required();
    t.Field("_takeableWeapons", &WeaponEquipment::_takeableWeapons,
            "Ground pickup templates, one per gun kind, spawned when a gun is dropped.")
        .Carrying<TakeableWeapon>();
    t.Field("_attackRadiusPresenter", &WeaponEquipment::_attackRadiusPresenter, "The range ring; optional.");
    t.Field("_targetAIM", &WeaponEquipment::_targetAIM, "The holder's target search.").Required();
    t.Field("_maxGunToEquip", &WeaponEquipment::_maxGunToEquip, 3, "Number of slots.", {1, 16});
    t.Operation("ChangeAmmoPresent", &WeaponEquipment::ChangeAmmoPresent);
    t.Operation("ThrowWeapon", &WeaponEquipment::ThrowWeapon);
    t.Operation("HideAllGuns", &WeaponEquipment::HideAllGuns);
}

void WeaponEquipment::Awake() {
    // The list is still empty, so the start gun goes into a free slot as a copy and the authored
    // record is not the one equipped.
    if (_startGun) PickUpWeapon(_startGun);
}

WeaponPresenter* WeaponEquipment::Presenter(int index) const {
    // Also covers the -1 of no selection. ChangeAmmoPresent and Reloading index _equipedGuns only
    // after this returned a button, so the null result protects that access too.
    if (index < 0 || index >= static_cast<int>(_weaponPresenters.size())) return nullptr;
    return _weaponPresenters[static_cast<std::size_t>(index)].Get();
}

std::function<void()> WeaponEquipment::RefreshCallback() {
    // The callback is handed to guns and may be called later, so it holds a Ref and does nothing
    // once this component is gone, where a plain this would dangle.
    return [self = host::Ref<WeaponEquipment>(this)] {
        if (WeaponEquipment* equipment = self.Get()) equipment->ChangeAmmoPresent();
    };
}

void WeaponEquipment::PickUpWeapon(std::shared_ptr<GunItem> gunItem) {
    if (!gunItem) return;
    int slot = 0;
    // With 3 slots and 2 guns the new one lands in slot 2; with 3 guns and slot 1 selected, slot 1
    // is replaced.
    if (static_cast<int>(_equipedGuns.size()) < _maxGunToEquip) {
        _equipedGuns.push_back(std::make_shared<GunItem>(*gunItem));
        slot = static_cast<int>(_equipedGuns.size()) - 1;
    } else {
        slot = _currentSelectedGun < 0 ? 0 : _currentSelectedGun;
        // Kept before the slot is overwritten, since DropWeapon still needs the old record with
        // its remaining rounds.
        std::shared_ptr<GunItem> old = _equipedGuns[static_cast<std::size_t>(slot)];
        _equipedGuns[static_cast<std::size_t>(slot)] = gunItem;
        // Called directly because SelectWeapon does not rebuild the model of a slot that is
        // already selected; for such a slot the call at the end only asks for a reload.
        ChangeWeapon(gunItem);
        DropWeapon(old);
    }
    ChangePresenter(slot);
    SelectWeapon(slot);
}

void WeaponEquipment::ChangePresenter(int index) {
    Log::_("> ChangePresenter - " + std::to_string(index));
    WeaponPresenter* presenter = Presenter(index);
    // The bar may have fewer buttons than there are slots; a gun without a button still works.
    if (!presenter) return;
    const GunItem& item = *_equipedGuns[static_cast<std::size_t>(index)];
    presenter->Enable()->ChangeIcon(item.gunImage);
    presenter->ChangeAmmoCount(item.parametrs->currentMagazineCount, item.parametrs->currentAmmoCount,
                               item.parametrs->magazineCount);
}

void WeaponEquipment::SelectWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(_equipedGuns.size()) || _reloading) return;
    if (index == _currentSelectedGun) {
        Log::_("> Reload Weapon - " + std::to_string(index));
        if (Gun* gun = _gun.Get()) gun->Reloading(RefreshCallback());
        return;
    }
    Log::_("> Select Weapon - " + std::to_string(index));
    // Set before ChangeWeapon, which may start a reload at once: the handlers pick the button to
    // update by this index.
    _currentSelectedGun = index;
    ChangeWeapon(_equipedGuns[static_cast<std::size_t>(index)]);
    for (int i = 0; i < static_cast<int>(_weaponPresenters.size()); ++i) {
        if (WeaponPresenter* presenter = Presenter(i); presenter && i != index) presenter->Deselect();
    }
    if (WeaponPresenter* presenter = Presenter(index)) presenter->Select();
}

void WeaponEquipment::ChangeWeapon(const std::shared_ptr<GunItem>& gunItem) {
    // The handlers come off the old gun first, so that a late shot or reload of it is not shown on
    // the new gun's button.
    if (Gun* held = _gun.Get()) {
        held->OnReloading.Remove(this, &WeaponEquipment::Reloading);
        held->OnFire.Remove(this, &WeaponEquipment::Fired);
    }
    host::Transform& hand = *_weaponKeeper;
    // The hand's own two children plus a model make three. The model is child 0 because it is
    // moved to the front after creation.
    if (hand.ChildCount() > 2) {
        // Out of the hand at once, so the count is right for another change in the same frame.
        host::Transform* previous = hand.GetChild(0);
        previous->SetParent(nullptr);
        GetWorld().Destroy(previous->GetGameObject());
    }
    const Gun::GunParametrs& p = *gunItem->parametrs;
    // Ring and search get the same radius, so the range shown is the range searched. SetRadius
    // also restarts the search.
    if (AttackRadiusPresenter* ring = _attackRadiusPresenter.Get()) ring->Change(static_cast<float>(p.attackRadius));
    _targetAIM->SetRadius(static_cast<float>(p.attackRadius));

    host::GameObject* model = host::Instantiate(GetWorld(), gunItem->gun, &hand);
    Gun* gun = model ? model->GetComponentInChildren<Gun>(true) : nullptr;
    // Without a Gun in the model SelectedGun() returns null, which Shooter takes as nothing to
    // fire.
    if (!gun) {
        _gun = nullptr;
        return;
    }
    model->GetTransform().SetAsFirstSibling();
    _gun = gun;
    gun->ReloadCallback = RefreshCallback();
    gun->OnReloading.Add(this, &WeaponEquipment::Reloading);
    gun->OnFire.Add(this, &WeaponEquipment::Fired);
    gun->SetGunParams(gunItem->parametrs);
    gun->SetCurrentAmmoCount(p.currentAmmoCount);
    gun->SetGunAmmunition(gunItem->bullet);
    gun->SetCharacterAnimation(_characterAnimation.Get());
    gun->fireType = gunItem->fireState;
    gun->ammoType = gunItem->ammoType;
    // Comes last, when the events are subscribed and the counts set, so a gun stored with an empty
    // magazine starts reloading in the hand and the bar can show it.
    if (p.currentMagazineCount == 0) gun->Reloading(RefreshCallback());
}

void WeaponEquipment::DropWeapon(const std::shared_ptr<GunItem>& old) {
    const host::Transform& self = GetTransform();
    for (const host::Template& pickup : _takeableWeapons) {
        // Reads the gun record out of the template, so only a template whose gun name matches is
        // spawned.
        const std::shared_ptr<GunItem> kind = pickup.AuthoredRecord<TakeableWeapon, GunItem>("GunItem");
        if (!kind || kind->name != old->name) continue;
        host::GameObject* spawned = host::Instantiate(GetWorld(), pickup, self.Position(), self.Rotation());
        TakeableWeapon* dropped = spawned ? spawned->GetComponentInChildren<TakeableWeapon>(true) : nullptr;
        if (!dropped) continue;
        // Handing over the old record keeps its round counts for whoever takes the gun again. It
        // spawns at the holder's position, and without the dropped mark the holder could take it
        // straight back.
        dropped->SetDropped()->SetGunItem(old);
    }
}

void WeaponEquipment::Fired(int magazine, int reserve) {
    // An empty magazine with rounds in reserve is left to the gun; only a gun with neither makes
    // the holder switch.
    if (magazine != 0 || reserve != 0) return;
    // With -1 no other gun has a reserve, and the empty one stays in the hand.
    if (const int next = GetWeaponWithAmmo(); next != -1) SelectWeapon(next);
}

int WeaponEquipment::GetWeaponWithAmmo() const {
    const int count = static_cast<int>(_equipedGuns.size());
    if (count < 2) return -1;
    auto hasAmmo = [this](int i) {
        const int reserve = _equipedGuns[static_cast<std::size_t>(i)]->parametrs->currentAmmoCount;
        // A reserve of -1 counts as having ammunition. Rounds left only in a magazine do not
        // count.
        return reserve > 0 || reserve == -1;
    };
    // Later slots are tried first, then earlier ones going down: with four guns and slot 1
    // selected the order is 2, 3, 0.
    for (int i = _currentSelectedGun + 1; i < count; ++i)
        if (hasAmmo(i)) return i;
    for (int i = _currentSelectedGun - 1; i >= 0; --i)
        if (hasAmmo(i)) return i;
    return -1;
}

void WeaponEquipment::TakeAmmo(int gunItemIndex, int count) {
    if (gunItemIndex < 0 || gunItemIndex >= static_cast<int>(_equipedGuns.size())) return;
    if (gunItemIndex == _currentSelectedGun) {
        // The live gun has to learn of the rounds itself; raising only the record would go past
        // its own handling.
        if (Gun* gun = _gun.Get()) gun->TakeAmmo(count);
        ChangeAmmoPresent();
        return;
    }
    Gun::GunParametrs& p = *_equipedGuns[static_cast<std::size_t>(gunItemIndex)]->parametrs;
    p.currentAmmoCount += count;
    // Rounds above the capacity are lost: a reserve of 50 plus 30 with a capacity of 60 ends at
    // 60.
    if (p.currentAmmoCount > p.ammoCount) p.currentAmmoCount = p.ammoCount;
    if (WeaponPresenter* presenter = Presenter(gunItemIndex))
        presenter->ChangeAmmoCount(p.currentMagazineCount, p.currentAmmoCount, p.magazineCount);
}

void WeaponEquipment::ChangeAmmoPresent() {
    WeaponPresenter* presenter = Presenter(_currentSelectedGun);
    if (!presenter) return;
    const Gun::GunParametrs& p = *_equipedGuns[static_cast<std::size_t>(_currentSelectedGun)]->parametrs;
    presenter->ChangeAmmoCount(p.currentMagazineCount, p.currentAmmoCount, p.magazineCount);
}

void WeaponEquipment::Reloading() {
    _reloading = false;
    // Raised by the held gun's OnReloading, so the selected slot is the one reloading and its
    // reloadTime sets the length of the display.
    if (WeaponPresenter* presenter = Presenter(_currentSelectedGun))
        presenter->Reload(_equipedGuns[static_cast<std::size_t>(_currentSelectedGun)]->parametrs->reloadTime);
}

void WeaponEquipment::ThrowWeapon() {
    Gun* gun = _gun.Get();
    if (!gun) return;
    host::GameObject& model = gun->GetGameObject();
    host::Transform& t = model.GetTransform();
    // The collider goes on the model's first child; a model without children gets a body but no
    // collider here.
    if (t.ChildCount() > 0) t.GetChild(0)->GetGameObject().AddComponent<host::BoxCollider>();
    model.AddComponent<host::Rigidbody>();
    // Frees the model from the hand's movement and takes it out of the child count that
    // ChangeWeapon checks.
    t.SetParent(nullptr);
}

void WeaponEquipment::HideAllGuns() {
    // This includes the hand's own two children. Records and selection are untouched, and
    // SelectedGun() still returns the hidden gun.
    for (host::Transform* child : _weaponKeeper->Children()) child->GetGameObject().SetActive(false);
}

void WeaponEquipment::EnableGuns(int /*index*/) { HideAllGuns(); }

}  // namespace game
