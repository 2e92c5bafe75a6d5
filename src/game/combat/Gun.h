#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/combat/Ammo.h"
#include "game/player/CharacterAnimation.h"
#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/Event.h"
#include "host/core/Ref.h"

namespace host {
class ParticleSystem;
class Transform;
}  // namespace host

namespace game {

/// A held gun: fires bullets from its muzzle on its own cooldown and reloads from the reserve.
/// It keeps no counts of its own: it works on the parameter record of the equipped gun record,
/// so a gun put away and taken out again still has its rounds.
class Gun : public host::Component {
    RW_COMPONENT(Gun)
public:
    /// The parameters and counts of one gun, shared between its record and the spawned gun.
    struct GunParametrs {
        RW_STRUCT(GunParametrs)
        /// Shots per second.
        int fireRate = 1;
        /// Damage of one bullet before the critical factor.
        int damage = 0;
        int magazineCount = 0;
        int currentMagazineCount = 0;
        /// Reserve capacity; negative for an endless reserve.
        int ammoCount = 0;
        /// Rounds in the reserve; any non-zero value counts as having ammunition, −1 is endless.
        int currentAmmoCount = 0;
        float reloadTime = 0;
        bool burst = false;
        int burstCount = 0;
        /// Auto-aim search radius and range ring radius while this gun is held.
        int attackRadius = 0;
        std::string standAnimationName;
        std::string aimAnimationName;
        std::string recoilAnimationName;
        std::string reloadAnimationName;

        static void Describe(host::TypeBuilder& t);
    };

    /// Spread of a burst: the first bullet turns this far, each next one kStep further.
    static constexpr float kBurstStart = -15;
    static constexpr float kBurstStep = 7.5f;
    static constexpr float kBurstJitter = 2;
    /// The endless-fire cooldown is this much shorter.
    static constexpr float kInfinityRateFactor = 1.5f;

    /// A reload started; raised before the refill is scheduled.
    host::Event<> OnReloading;
    /// A shot left; (magazine, reserve) after it.
    host::Event<int, int> OnFire;
    /// Called when a reload completes; replaced by every Reloading call.
    std::function<void()> ReloadCallback;
    /// Endless-fire mode: no round is used and the cooldown is 1.5 times shorter.
    bool infinityAmmo = false;
    AmmoKind ammoType = AmmoKind::AR;
    CharacterAnimation::StateUp fireType = CharacterAnimation::StateUp::None;

    static void Describe(host::TypeBuilder& t);

    /// Takes the shared record (not a copy).
    void SetGunParams(std::shared_ptr<GunParametrs> gunParametrs);
    void SetCurrentAmmoCount(int count);
    /// The bullet template a shot spawns.
    void SetGunAmmunition(host::Template bullet);
    /// Stores the holder's controller and plays the stand state on it.
    void SetCharacterAnimation(CharacterAnimation* characterAnimation);

    /// One shot if the cooldown has passed, no reload runs and the magazine holds a round;
    /// `callback` runs after the shot. An empty magazine starts a reload instead.
    /// `criticalDamageChance` is a percentage drawn per bullet.
    void Fire(std::function<void()> callback, float criticalDamageChance);
    /// Starts a reload unless the reserve is empty or the magazine full; `callback` becomes the
    /// ReloadCallback (it may be empty).
    void Reloading(std::function<void()> callback);
    /// Adds rounds to the reserve up to its capacity; an empty magazine then starts a reload
    /// (without the reload pose, keeping the callback).
    void TakeAmmo(int count);

    const std::shared_ptr<GunParametrs>& GunParams() const { return _gunParams; }
    const host::Template& BulletTemplate() const { return _bullet; }
    bool HasAmmo() const { return _gunParams->currentAmmoCount != 0; }
    bool HasMagazineCrashers() const { return _gunParams->currentMagazineCount > 0; }
    float FireDelayInSeconds() const { return 1.0f / static_cast<float>(_gunParams->fireRate); }
    bool IsMaxAmmo() const { return _gunParams->currentAmmoCount == _gunParams->ammoCount; }
    bool CanFire() const { return _canFire; }
    bool IsReloading() const { return _reloading; }

protected:
    void Start() override;

private:
    void FireReloading();
    void ReloadAmmo();
    void ReloadInfinityAmmo();
    void ReloadDone();
    void PlayWeapon(const std::string& name, int layer, bool looped) const;

    std::shared_ptr<GunParametrs> _gunParams = std::make_shared<GunParametrs>();
    host::Template _bullet;
    host::Ref<host::Transform> _firePoint;
    host::Ref<CharacterAnimation> _characterAnimation;
    host::Template _flashEffect;

    bool _canFire = true;
    host::Ref<host::ParticleSystem> _flashEffectInstance;
    bool _reloading = false;
};

}  // namespace game
