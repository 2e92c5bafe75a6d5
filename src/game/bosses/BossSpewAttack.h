#pragma once

#include "game/bosses/IBossAction.h"
#include "host/content/Template.h"

namespace host {
class ParticleSystem;
}

namespace game {

/// A spew of particles from an attack point; the particles hurt what they touch. Meanwhile the
/// boss turns toward the player, or with `_rotateAround` the action's own object spins instead.
class BossSpewAttack : public IBossAction {
    RW_COMPONENT(BossSpewAttack)
public:
    static void Describe(host::TypeBuilder& t);

    void Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
              const ActionPoints* actionPoints) override;
    host::Routine Act() override;
    void Deactivate() override { _activated = false; }
    float GetAttackRadius() const override { return 4; }
    int ActionPointIndex() const override { return _actionPointIndex; }

    host::ParticleSystem* Effect() const { return _effectInstance.Get(); }

protected:
    void Update() override;

private:
    host::Template _effect;
    int _actionPointIndex = 0;
    bool _rotateAround = false;
    host::Vector3 _lookDirection;
    host::Ref<host::ParticleSystem> _effectInstance;
    bool _activated = false;
};

}  // namespace game
