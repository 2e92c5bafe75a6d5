#pragma once

#include <vector>

#include "game/bosses/IBossAction.h"
#include "game/core/EventBehaviour.h"
#include "host/animation/Animator.h"
#include "host/content/Template.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"

namespace host {
class ContentCheck;
}

namespace game {

class Body;
class MoneyDrop;

/// A boss: it clones its action templates when armed against the player and then, for as long as
/// it lives, plays its actions with an idle between them, either in a fixed order (sequence mode)
/// or by a random pick of a close-range action that reaches the player, else a long-range one.
///
/// Where the content leaves no action to play (random mode with no long-range action, an empty
/// sequence), the boss idles another cycle.
class BossController : public EventBehaviour {
    RW_COMPONENT(BossController)
public:
    static void Describe(host::TypeBuilder& t);

    /// Arms the boss against `target`: clones and readies every action, then appears and cycles.
    void Activate(host::GameObject* target);
    /// The next sequence step, wrapping to the first.
    void NextAttack();

    int CurrentAttackIndex() const { return _currentAttackIndex; }
    /// Every cloned action: appear, idle, close-range, long-range, sequence.
    std::vector<IBossAction*> Actions() const;
    host::GameObject* Target() const { return _target.Get(); }

protected:
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void Start() override;
    void OnDestroy() override;

private:
    host::Routine Appear();
    host::Routine DoActions();
    host::Routine DoActionsSequence();
    host::Routine Idle();
    /// The boss died: every action ends its per-frame behaviour.
    void Deactivate();
    IBossAction* Clone(const host::Template& source, host::GameObject* target, bool withPoints);
    void CheckContent(host::ContentCheck& check) const;

    host::Template _appear;
    host::Template _idle;
    std::vector<host::Template> _attackRange;
    std::vector<host::Template> _attackMelee;
    bool _sequence = false;
    std::vector<host::Template> _sequenceAttacks;
    host::Ref<host::GameObject> _target;
    host::Ref<host::Animator> _animator;
    IBossAction::ActionPoints _attackPoints;
    host::Ref<Body> _body;
    host::Ref<MoneyDrop> _moneyDrop;
    bool _activateOnStart = false;

    host::Ref<IBossAction> _appearAction;
    host::Ref<IBossAction> _idleAction;
    std::vector<host::Ref<IBossAction>> _attackRangeAction;
    std::vector<host::Ref<IBossAction>> _attackMeleeAction;
    std::vector<host::Ref<IBossAction>> _bossActions;
    int _currentAttackIndex = 0;
    host::RoutineHandle _cycle;
};

}  // namespace game
