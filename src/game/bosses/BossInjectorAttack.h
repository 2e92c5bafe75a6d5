#pragma once

#include "game/bosses/IBossAction.h"
#include "host/content/Template.h"

namespace game {

/// What the injector attacks have in common: they fire boss bombs from an attack point.
class BossInjectorAttack : public IBossAction {
public:
    static void Describe(host::TypeBuilder& t);

    void Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
              const ActionPoints* actionPoints) override;
    float GetAttackRadius() const override { return 10; }
    int ActionPointIndex() const override { return actionPointIndex; }

protected:
    explicit BossInjectorAttack(float offsetTimeOut) : _offsetTimeOut(offsetTimeOut) {}

    /// A bomb from the attack point, pushed by `impulse` and armed with the action's damage.
    void Shoot(host::Vector3 impulse) const;

    int actionPointIndex = 0;
    host::Template _bomb;
    int _damage = 2;
    host::Ref<host::Transform> _actionPoint;
    float _offsetTimeOut;
};

}  // namespace game
