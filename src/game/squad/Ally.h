#pragma once

#include <memory>

#include "game/core/EventBehaviour.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/math/Vector3.h"

namespace host {
class Transform;
}

namespace game {

class CharacterAnimation;
class Gun;
struct GunItem;
class TargetAIM;

/// The fighting side of a squad member: it carries its own gun and, once allowed, fires it at
/// whatever its own target search announces, facing the target every frame.
class Ally : public EventBehaviour {
    RW_COMPONENT(Ally)
public:
    static void Describe(host::TypeBuilder& t);

    Gun* GetGun() const;
    bool CanAttack() const { return _canAttack; }
    host::GameObject* Target() const { return _target.Get(); }

    /// Shooting allowed from now on (the member joined).
    void AllowShooting() { _canAttack = true; }
    /// Puts a gun of `gunItem` into the hand, with counts of its own.
    void ChangeWeapon(const std::shared_ptr<GunItem>& gunItem);
    /// Equips the authored gun again (a second gun model joins the first).
    void Activate();
    /// Faces `target` at once, and from then on every frame while it lives.
    void LookAtTarget(host::GameObject* target);

protected:
    void Awake() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    /// Turns toward the target.
    void Update() override;

private:
    /// A target search result: replays the aim (or stand) pose, and starts firing at a new target.
    void Shoot(host::GameObject* target);
    host::Routine _Shoot(host::Ref<host::GameObject> target);
    void Face(const host::GameObject& target);

    std::shared_ptr<GunItem> _gunItem;
    host::Ref<CharacterAnimation> _characterAnimation;
    host::Ref<TargetAIM> _targetAIM;
    host::Ref<host::Transform> _weaponKeeper;

    host::Ref<Gun> _gun;
    bool _canAttack = false;
    host::Vector3 _direction;
    host::Ref<host::GameObject> _target;
    host::Ref<host::GameObject> _lastTarget;
    host::RoutineHandle _shootIE;
};

}  // namespace game
