/*
 * Turns the target search's repeated announcements into one running fire routine. TargetFinded
 * filters repeats against _lastTarget and hands a changed target to Shoot, which calls Gun::Fire
 * frame after frame until the target's Ref reads empty. Endless fire takes over the same _shootIE
 * handle, and _shootInfinity then keeps announcements from replacing it. Ammunition pickups take a
 * separate path, from the trigger to the matching slots of WeaponEquipment.
 */
#include "game/combat/Shooter.h"

#include <cstdint>
#include <sstream>

#include "game/combat/Ammo.h"
#include "game/combat/Gun.h"
#include "game/combat/TargetAIM.h"
#include "game/combat/WeaponEquipment.h"
#include "game/core/Log.h"
#include "game/core/Tools.h"
#include "game/player/CharacterAnimation.h"
#include "game/player/JoystickRotation.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(Shooter);

void Shooter::Describe(host::TypeBuilder& t) {
    t.Field("_ammoLayer", &Shooter::_ammoLayer, "Layers of ammunition pickups.");
    t.Field("_characterAnimation", &Shooter::_characterAnimation, "The character's animation controller.");
    t.Field("_joystickRotation", &Shooter::_joystickRotation, "The facing that locks on the target.");
    t.Field("_targetAIM", &Shooter::_targetAIM, "The target search this shooter follows.");
    t.Field("_weaponEquipment", &Shooter::_weaponEquipment, "Holder of the gun to fire.");
    t.Field("_criticalDamageChance", &Shooter::_criticalDamageChance, 0.0f,
            "Percent chance of a critical bullet; the critical-chance upgrade sets it.", {0, 100});
    t.Field("_accuracy", &Shooter::_accuracy, 15.0f, "Set by the accuracy upgrade; recorded only.");
    t.Operation("SetInfinityShoot", &Shooter::SetInfinityShoot);
    t.Operation("StopShooting", &Shooter::StopShooting);
}

void Shooter::RegisterEvents() { _targetAIM->OnTargetFinded.Add(this, &Shooter::TargetFinded); }

void Shooter::UnregisterEvents() {
    // The search may already be gone at this point, so its Ref is tested here; RegisterEvents
    // needs it set.
    if (TargetAIM* aim = _targetAIM.Get()) aim->OnTargetFinded.Remove(this, &Shooter::TargetFinded);
}

void Shooter::PlayWeapon(bool aiming) const {
    Gun* gun = _weaponEquipment->SelectedGun();
    CharacterAnimation* animation = _characterAnimation.Get();
    if (!gun || !animation) return;
    const Gun::GunParametrs& p = *gun->GunParams();
    animation->PlayWeapon(aiming ? p.aimAnimationName : p.standAnimationName, 0, 0, false);
}

void Shooter::TargetFinded(host::GameObject* target) {
    if (!_weaponEquipment->SelectedGun() || _shootInfinity) return;
    // Runs for repeated results too, so the pose follows the current gun: aim animation with a
    // target, stand animation without.
    PlayWeapon(target != nullptr);
    // A last target that died reads as none, so an empty result after a kill starts nothing.
    if (target == _lastTarget.Get()) return;
    _lastTarget = target;
    // A target lost from sight arrives as null and differs from a live _lastTarget: the new
    // routine takes the old one's place and ends at its first check, which ceases fire.
    LaunchRoutine(_shootIE, Shoot(host::Ref<host::GameObject>(target), false));
}

host::Routine Shooter::Shoot(host::Ref<host::GameObject> target, bool endless) {
    if (!endless) _joystickRotation->LookAtTarget(target.Get());
    co_await host::WaitForEndOfFrame();
    if (endless) {
        if (Gun* gun = _weaponEquipment->SelectedGun()) gun->infinityAmmo = true;
    }
    for (;;) {
        // Endless fire is launched with an empty target, so it must be exempt from this exit.
        if (!target && !endless) co_return;
        // Asked every pass, so a gun switch in the middle of a fight is followed at once.
        if (Gun* gun = _weaponEquipment->SelectedGun()) gun->Fire([this] { ShootCallback(); }, _criticalDamageChance);
        co_await host::NextFrame();
    }
}

void Shooter::SetInfinityShoot() {
    _shootInfinity = true;
    PlayWeapon(true);
    LaunchRoutine(_shootIE, Shoot(host::Ref<host::GameObject>(), true));
}

// _lastTarget stays set, so further announcements of the same target do not restart the fire.
void Shooter::StopShooting() { StopRoutine(_shootIE); }

void Shooter::ShootCallback() { _weaponEquipment->ChangeAmmoPresent(); }

void Shooter::ChangeAccuracy(float value) {
    std::ostringstream text;
    // A stream writes 12.5 as "12.5", where std::to_string would give "12.500000".
    text << value;
    Log::_("ACCURACY CHANGED " + text.str(), Log::kCyan);
    _accuracy = value;
}

void Shooter::OnTriggerEnter(host::Collider& other) {
    host::GameObject& pickup = other.GetGameObject();
    if (!Tools::HasLayer(_ammoLayer, pickup.Layer())) return;
    const Ammo* ammo = pickup.GetComponent<Ammo>();
    if (!ammo) return;
    const auto& guns = _weaponEquipment->EquipedGuns();
    for (int i = 0; i < static_cast<int>(guns.size()); ++i) {
        // The loop goes on after a match, so two guns of one ammo type each get the full count.
        // With no match the pickup stays on the ground.
        if (guns[static_cast<std::size_t>(i)]->ammoType != ammo->AmmoType()) continue;
        GetWorld().Destroy(pickup);
        _weaponEquipment->TakeAmmo(i, ammo->Count());
    }
}

}  // namespace game
