#pragma once

#include "game/bosses/IBossAction.h"

namespace host {
class NavMeshAgent;
}

namespace game {

/// Walking the boss up to the player with its navigation agent until the player is within the
/// move radius. A player that goes away meanwhile ends the walk where the boss stands.
class BossMove : public IBossAction {
    RW_COMPONENT(BossMove)
public:
    static void Describe(host::TypeBuilder& t);

    void Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
              const ActionPoints* actionPoints) override;
    host::Routine Act() override;
    float GetAttackRadius() const override { return 10; }

    bool Following() const { return _follow; }

protected:
    void Update() override;

private:
    /// The walk is over: the agent stops where the boss stands.
    void Arrive();

    float _moveRadius = 3;
    host::Ref<host::NavMeshAgent> _agent;
    bool _follow = false;
    bool _movedToTarget = false;
};

}  // namespace game
