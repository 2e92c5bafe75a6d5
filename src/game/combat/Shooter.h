#pragma once

#include "game/core/EventBehaviour.h"
#include "host/core/LayerMask.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace game {

class CharacterAnimation;
class JoystickRotation;
class TargetAIM;
class WeaponEquipment;

/// Fires the held gun at whatever the target search announces: a new target turns the character
/// to it and starts a routine that asks the gun to fire every frame while the target lives (the
/// gun's cooldown decides when a bullet really leaves). Also collects ammunition pickups, and can
/// be switched to endless fire for the rest of the scene.
class Shooter : public EventBehaviour {
    RW_COMPONENT(Shooter)
public:
    static void Describe(host::TypeBuilder& t);

    /// Endless fire from now on: every frame, wherever the gun points, using no rounds.
    void SetInfinityShoot();
    /// Stops the running shooting routine; a new target starts the next.
    void StopShooting();
    /// Refreshes the weapon bar after a shot.
    void ShootCallback();
    void ChangeAccuracy(float value);
    void ChangeCriticalChance(float value) { _criticalDamageChance = value; }

    float Accuracy() const { return _accuracy; }
    float CriticalDamageChance() const { return _criticalDamageChance; }
    bool ShootInfinity() const { return _shootInfinity; }

protected:
    void RegisterEvents() override;
    void UnregisterEvents() override;
    /// Ammunition pickups.
    void OnTriggerEnter(host::Collider& other) override;

private:
    void TargetFinded(host::GameObject* target);
    host::Routine Shoot(host::Ref<host::GameObject> target, bool endless);
    void PlayWeapon(bool aiming) const;

    host::LayerMask _ammoLayer;  // ammunition pickups
    host::Ref<CharacterAnimation> _characterAnimation;
    host::Ref<JoystickRotation> _joystickRotation;
    host::Ref<TargetAIM> _targetAIM;
    host::Ref<WeaponEquipment> _weaponEquipment;
    float _criticalDamageChance = 0;
    float _accuracy = 15;

    host::RoutineHandle _shootIE;
    host::Ref<host::GameObject> _lastTarget;
    bool _shootInfinity = false;
};

}  // namespace game
