#pragma once

#include <memory>
#include <vector>

#include "game/combat/GunItem.h"
#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace host {
class Transform;
}

namespace game {

class AttackRadiusPresenter;
class CharacterAnimation;
class Gun;
class TargetAIM;
class WeaponPresenter;

/// The player's guns: up to `_maxGunToEquip` gun records, the model of the selected one in the
/// hand, and the weapon bar that shows them. Picks guns up (a free slot, or a swap that drops the
/// selected gun), selects and reloads by slot, switches to a gun with a reserve when the held one
/// runs dry, hands out ammunition and throws the gun away at death.
class WeaponEquipment : public host::Component {
    RW_COMPONENT(WeaponEquipment)
public:
    static void Describe(host::TypeBuilder& t);

    Gun* SelectedGun() const { return _gun.Get(); }
    const std::vector<std::shared_ptr<GunItem>>& EquipedGuns() const { return _equipedGuns; }
    int CurrentSelectedGun() const { return _currentSelectedGun; }

    /// A gun from a pickup: a copy fills a free slot; with every slot full the record itself
    /// replaces the selected gun, which drops to the ground as a pickup. The slot is then selected.
    void PickUpWeapon(std::shared_ptr<GunItem> gunItem);
    /// Selects slot `index`, or reloads it when it is the selected one; other indices are ignored.
    void SelectWeapon(int index);
    /// Puts the record's gun model in the hand, wired to the bar.
    void ChangeWeapon(const std::shared_ptr<GunItem>& gunItem);
    /// Rounds for one slot: the held gun takes them itself (and may reload); another slot's
    /// reserve grows up to its capacity.
    void TakeAmmo(int gunItemIndex, int count);
    /// Shows the selected slot's counts on the bar.
    void ChangeAmmoPresent();
    /// Drops the held gun model as a loose physics object.
    void ThrowWeapon();
    /// Both switch off every child of the hand (the index is not used).
    void HideAllGuns();
    void EnableGuns(int index);

protected:
    void Awake() override;

private:
    void ChangePresenter(int index);
    void DropWeapon(const std::shared_ptr<GunItem>& old);
    int GetWeaponWithAmmo() const;
    WeaponPresenter* Presenter(int index) const;
    void Reloading();
    void Fired(int magazine, int reserve);
    std::function<void()> RefreshCallback();

    std::vector<host::Ref<WeaponPresenter>> _weaponPresenters;
    host::Ref<CharacterAnimation> _characterAnimation;
    std::shared_ptr<GunItem> _startGun;
    host::Ref<host::Transform> _weaponKeeper;
    std::vector<host::Template> _takeableWeapons;
    host::Ref<AttackRadiusPresenter> _attackRadiusPresenter;
    host::Ref<TargetAIM> _targetAIM;
    int _maxGunToEquip = 3;

    host::Ref<Gun> _gun;
    std::vector<std::shared_ptr<GunItem>> _equipedGuns;
    int _currentSelectedGun = -1;
    bool _reloading = false;
};

}  // namespace game
