#pragma once

#include "game/bosses/IBossAction.h"

namespace game {

/// A laser from an attack point that is not there yet: a frame's pause.
class BossLazerAttack : public IBossAction {
    RW_COMPONENT(BossLazerAttack)
public:
    static void Describe(host::TypeBuilder& t);

    void Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
              const ActionPoints* actionPoints) override;
    host::Routine Act() override;
    float GetAttackRadius() const override { return 10; }
    int ActionPointIndex() const override { return _actionPointIndex; }

private:
    int _actionPointIndex = 0;
    host::Ref<host::Transform> _actionPoint;
};

}  // namespace game
