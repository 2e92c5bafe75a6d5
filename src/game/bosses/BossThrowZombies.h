#pragma once

#include <vector>

#include "game/bosses/IBossAction.h"
#include "host/content/Template.h"

namespace game {

/// The boss takes zombies in its hand and throws them into the arena at the player.
class BossThrowZombies : public IBossAction {
    RW_COMPONENT(BossThrowZombies)
public:
    static void Describe(host::TypeBuilder& t);

    void Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
              const ActionPoints* actionPoints) override;
    host::Routine Act() override;
    float GetAttackRadius() const override { return 5; }
    int ActionPointIndex() const override { return _actionPointIndex; }

private:
    std::vector<host::Template> _zombies;
    int _actionPointIndex = 0;
    host::Ref<host::Transform> _actionPoint;
};

}  // namespace game
