/*
 * Fires bullets and reloads under two flags, _canFire and _reloading, and the counts in a shared
 * parameter record. Fire clears _canFire and schedules FireReloading to set it again; Reloading
 * and TakeAmmo set _reloading and schedule a refill that ends in ReloadDone, which clears it.
 * Counts are written straight into the shared record, so its other holders see them change. The
 * record is dereferenced without a test, so it must not be null, and it goes in before
 * SetCharacterAnimation, which reads a state name from it.
 */
#include "game/combat/Gun.h"

#include <utility>

#include "game/combat/Bullet.h"
#include "game/core/Log.h"
#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/physics/ParticleSystem.h"

namespace game {

RW_REGISTER_COMPONENT(Gun);
namespace {
using GunParametrs = Gun::GunParametrs;
RW_REGISTER_STRUCT(GunParametrs);
}  // namespace

void Gun::GunParametrs::Describe(host::TypeBuilder& t) {
    constexpr host::FieldRange kCount{0, 1e6};
    // Fire and FireDelayInSeconds divide by this value, hence the lower bound of 1.
    t.Field("fireRate", &GunParametrs::fireRate, 1, "Shots per second.", {1, 1000});
    t.Field("damage", &GunParametrs::damage, "Damage of one bullet before the critical factor.", kCount);
    t.Field("magazineCount", &GunParametrs::magazineCount, "Magazine capacity.", {1, 1e6});
    t.Field("currentMagazineCount", &GunParametrs::currentMagazineCount, "Rounds in the magazine.", kCount);
    t.Field("ammoCount", &GunParametrs::ammoCount, "Reserve capacity; -1 for an endless reserve.", {-1, 1e6});
    t.Field("currentAmmoCount", &GunParametrs::currentAmmoCount, "Rounds in the reserve; -1 is endless.", {-1, 1e6});
    t.Field("reloadTime", &GunParametrs::reloadTime, "Seconds a reload takes.", {0, 600});
    t.Field("burst", &GunParametrs::burst, "One shot fires a fan of bullets.");
    // With 0 here a burst gun spawns nothing, yet the shot still runs its cooldown.
    t.Field("burstCount", &GunParametrs::burstCount, "Bullets per shot of a burst gun.", {0, 100});
    t.Field("attackRadius", &GunParametrs::attackRadius, "Auto-aim radius while the gun is held (world units).",
            {0, 1000});
    t.Field("standAnimationName", &GunParametrs::standAnimationName, "Weapon state while idle.");
    t.Field("aimAnimationName", &GunParametrs::aimAnimationName, "Weapon state while a target is locked.");
    t.Field("recoilAnimationName", &GunParametrs::recoilAnimationName, "Weapon state played on every shot.");
    t.Field("reloadAnimationName", &GunParametrs::reloadAnimationName, "Weapon state during a reload.");
}

void Gun::Describe(host::TypeBuilder& t) {
    t.Field("_bullet", &Gun::_bullet, "Bullet template a shot spawns (the equipment sets the record's).")
        .Carrying<Bullet>();
    t.Field("_firePoint", &Gun::_firePoint, "The muzzle: where bullets leave and which way.");
    t.Field("ammoType", &Gun::ammoType, "Which ammunition pickups refill this gun.");
    t.Field("fireType", &Gun::fireType, "Firing pose kind.");
    t.Field("_characterAnimation", &Gun::_characterAnimation, "The holder's animation controller; optional.");
    t.Field("_flashEffect", &Gun::_flashEffect, "Muzzle-flash particle effect; optional.");
    t.Field("infinityAmmo", &Gun::infinityAmmo, false, "Endless fire: no rounds used, a shorter cooldown.");
    // Invoke refers to these three by string, so a rename has to reach Fire, Reloading and
    // TakeAmmo too.
    t.Operation("FireReloading", &Gun::FireReloading);
    t.Operation("ReloadAmmo", &Gun::ReloadAmmo);
    t.Operation("ReloadInfinityAmmo", &Gun::ReloadInfinityAmmo);
}

void Gun::Start() {
    if (!_flashEffect || !_firePoint) return;
    host::GameObject* flash = host::Instantiate(GetWorld(), _flashEffect, _firePoint.Get());
    if (!flash) return;
    // Clearing the local pose puts the flash exactly on the fire point, whatever offset the
    // template carries.
    flash->GetTransform().SetLocalPosition(host::Vector3::Zero());
    flash->GetTransform().SetLocalRotation(host::Quaternion::Identity());
    _flashEffectInstance = flash->GetComponentInChildren<host::ParticleSystem>(true);
}

void Gun::SetGunParams(std::shared_ptr<GunParametrs> gunParametrs) { _gunParams = std::move(gunParametrs); }

void Gun::SetCurrentAmmoCount(int count) { _gunParams->currentAmmoCount = count; }

void Gun::SetGunAmmunition(host::Template bullet) { _bullet = std::move(bullet); }

void Gun::SetCharacterAnimation(CharacterAnimation* characterAnimation) {
    _characterAnimation = characterAnimation;
    PlayWeapon(_gunParams->standAnimationName, 0, false);
}

void Gun::PlayWeapon(const std::string& name, int layer, bool looped) const {
    if (CharacterAnimation* animation = _characterAnimation.Get()) animation->PlayWeapon(name, layer, 0, looped);
}

void Gun::Fire(std::function<void()> callback, float criticalDamageChance) {
    GunParametrs& p = *_gunParams;
    // An empty magazine asks for a reload only when neither a cooldown nor a reload is running,
    // and a reload begun here replaces the earlier ReloadCallback with an empty one. infinityAmmo
    // does not lift the need for a round in the magazine.
    if (!_canFire || _reloading || p.currentMagazineCount <= 0) {
        if (p.currentMagazineCount <= 0 && !_reloading && _canFire) Reloading(nullptr);
        return;
    }
    PlayWeapon(p.recoilAnimationName, 1, true);
    if (host::ParticleSystem* flash = _flashEffectInstance.Get()) flash->Stop();
    // Cleared before anything is spawned or called, so a Fire call made from the callback or an
    // OnFire listener is turned away.
    _canFire = false;

    host::World& world = GetWorld();
    host::Random& random = world.GetRandom();
    const host::Transform& muzzle = _firePoint ? *_firePoint : GetTransform();
    const host::Vector3 position = muzzle.Position();
    const host::Quaternion rotation = muzzle.Rotation();
    const int bullets = p.burst ? p.burstCount : 1;
    for (int i = 0; i < bullets; ++i) {
        host::GameObject* spawned = host::Instantiate(world, _bullet, position, rotation);
        if (!spawned) continue;
        // A chance of 25 makes the bullet critical when its draw is below 0.25.
        const bool critical = random.Value() < criticalDamageChance / 100.0f;
        Bullet* bullet = spawned->GetComponentInChildren<Bullet>(true);
        if (bullet) bullet->Fire(p.damage, critical);
        // Five bullets turn by -15, -7.5, 0, 7.5 and 15 degrees, each shifted by up to 2 either
        // way; other counts give a fan that is not centred on the muzzle.
        const float spread = p.burst ? kBurstStep * static_cast<float>(i) + kBurstStart +
                                           random.Range(-kBurstJitter, kBurstJitter)
                                     : 0.0f;
        host::Transform& placed = spawned->GetTransform();
        const host::Vector3 angles = placed.LocalEulerAngles();
        // The x angle is zeroed for single shots too, so the muzzle's tilt about x is not passed
        // on.
        placed.SetLocalEulerAngles({0, angles.y + spread, angles.z});
        // The gun's own origin is its breech: a target pressed closer than the muzzle is hit.
        if (bullet) bullet->HitInBarrel(GetTransform().Position());
    }
    // One round per shot, however many bullets it fanned out.
    if (!infinityAmmo) --p.currentMagazineCount;

    if (host::ParticleSystem* flash = _flashEffectInstance.Get()) flash->Play();
    if (callback) callback();
    OnFire.Raise(p.currentMagazineCount, p.currentAmmoCount);
    // A fireRate of 4 gives 0.25 s between shots, or 1/6 s with infinityAmmo.
    const float rate = (infinityAmmo ? kInfinityRateFactor : 1.0f) * static_cast<float>(p.fireRate);
    Invoke("FireReloading", 1.0f / rate);
}

void Gun::FireReloading() { _canFire = true; }

void Gun::Reloading(std::function<void()> callback) {
    const GunParametrs& p = *_gunParams;
    if (!HasAmmo() || p.currentMagazineCount >= p.magazineCount) return;
    OnReloading.Raise();
    ReloadCallback = std::move(callback);
    PlayWeapon(p.reloadAnimationName, 1, false);
    _reloading = true;
    // The capacity picks the refill: with a negative ammoCount the magazine is filled without
    // touching the reserve.
    Invoke(p.ammoCount < 0 ? "ReloadInfinityAmmo" : "ReloadAmmo", p.reloadTime);
}

void Gun::TakeAmmo(int count) {
    GunParametrs& p = *_gunParams;
    // With a capacity of 90 and 80 held, a pickup of 30 adds only 10.
    p.currentAmmoCount += host::Mathf::Min(count, p.ammoCount - p.currentAmmoCount);
    if (HasAmmo() && p.currentMagazineCount <= 0) {
        OnReloading.Raise();
        _reloading = true;
        Invoke("ReloadAmmo", p.reloadTime);
    }
}

void Gun::ReloadAmmo() {
    GunParametrs& p = *_gunParams;
    // The smaller of free space and reserve moves over: a magazine of 30 holding 12, with 10 in
    // reserve, ends at 22 and 0. The counts are read when the delay ends, so rounds picked up
    // meanwhile are included.
    const int reloadCount = host::Mathf::Min(p.magazineCount - p.currentMagazineCount, p.currentAmmoCount);
    p.currentMagazineCount += reloadCount;
    p.currentAmmoCount -= reloadCount;
    Log::_({"reloadCount=", reloadCount, "currentMagazineCount=", p.currentMagazineCount, "currentAmmoCount=",
            p.currentAmmoCount});
    ReloadDone();
}

void Gun::ReloadInfinityAmmo() {
    _gunParams->currentMagazineCount = _gunParams->magazineCount;
    ReloadDone();
}

void Gun::ReloadDone() {
    // Cleared first, so the callback finds the gun no longer reloading. The callback is kept, and
    // a later reload begun by TakeAmmo runs it again.
    _reloading = false;
    if (ReloadCallback) ReloadCallback();
}

}  // namespace game
