#include "game/squad/Ally.h"

#include "game/combat/Gun.h"
#include "game/combat/GunItem.h"
#include "game/combat/TargetAIM.h"
#include "game/player/CharacterAnimation.h"
#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/math/Quaternion.h"

namespace game {

RW_REGISTER_COMPONENT(Ally);

void Ally::Describe(host::TypeBuilder& t) {
    t.Field("_gunItem", &Ally::_gunItem, "The gun record the ally carries.").Required();
    t.Field("_characterAnimation", &Ally::_characterAnimation, "The ally's animation controller wrapper.").Required();
    t.Field("_targetAIM", &Ally::_targetAIM, "The ally's own target search.").Required();
    t.Field("_weaponKeeper", &Ally::_weaponKeeper, "The hand the gun model is put into.").Required();
    t.Operation("AllowShooting", &Ally::AllowShooting);
    t.Operation("Activate", &Ally::Activate);
}

Gun* Ally::GetGun() const { return _gun.Get(); }

void Ally::Awake() { ChangeWeapon(_gunItem); }

void Ally::RegisterEvents() { _targetAIM->OnTargetFinded.Add(this, &Ally::Shoot); }

void Ally::UnregisterEvents() {
    if (TargetAIM* aim = _targetAIM.Get()) aim->OnTargetFinded.Remove(this, &Ally::Shoot);
}

void Ally::Activate() { ChangeWeapon(_gunItem); }

void Ally::ChangeWeapon(const std::shared_ptr<GunItem>& gunItem) {
    if (!gunItem) return;
    // A record file is loaded once and shared: each ally's gun keeps counts of its own, and a
    // restarted level starts from the authored ones.
    const GunItem item = *gunItem;
    host::GameObject* model = host::Instantiate(GetWorld(), item.gun, _weaponKeeper.Get());
    Gun* gun = model ? model->GetComponentInChildren<Gun>(true) : nullptr;
    _gun = gun;
    if (!gun) return;
    gun->SetGunParams(item.parametrs);
    gun->SetCurrentAmmoCount(item.parametrs->currentAmmoCount);
    gun->SetGunAmmunition(item.bullet);
    gun->SetCharacterAnimation(_characterAnimation.Get());
    gun->fireType = item.fireState;
    gun->ammoType = item.ammoType;
}

void Ally::Shoot(host::GameObject* target) {
    Gun* gun = _gun.Get();
    if (!gun || !_canAttack) return;
    const Gun::GunParametrs& p = *gun->GunParams();
    _characterAnimation->PlayWeapon(target ? p.aimAnimationName : p.standAnimationName, 0, 0, false);
    // A last target that died reads as none, so an empty result after a kill starts nothing.
    if (target == _lastTarget.Get()) return;
    _lastTarget = target;
    LaunchRoutine(_shootIE, _Shoot(host::Ref<host::GameObject>(target)));
}

host::Routine Ally::_Shoot(host::Ref<host::GameObject> target) {
    if (!target) _characterAnimation->Idle(true);
    LookAtTarget(target.Get());
    co_await host::WaitForEndOfFrame();
    for (;;) {
        if (!target) co_return;
        // The gun keeps its own rate and rounds.
        if (Gun* gun = _gun.Get()) gun->Fire(nullptr, 0);
        co_await host::NextFrame();
    }
}

void Ally::LookAtTarget(host::GameObject* target) {
    _target = target;
    if (target) Face(*target);
}

void Ally::Update() {
    if (const host::GameObject* target = _target.Get()) Face(*target);
}

void Ally::Face(const host::GameObject& target) {
    host::Transform& self = GetTransform();
    host::Vector3 direction = target.GetTransform().Position() - self.Position();
    direction.y = 0;
    // A target straight above or below gives no way to turn: the last facing stays.
    if (direction.Magnitude() < 1e-5f) return;
    _direction = direction.Normalized();
    self.SetRotation(host::Quaternion::LookRotation(_direction));
}

}  // namespace game
