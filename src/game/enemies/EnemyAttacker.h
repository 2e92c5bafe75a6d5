#pragma once

#include <functional>
#include <vector>

#include "game/enemies/IAttack.h"
#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/Event.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace game {



/// Runs a zombie's attack cycle — attack animation, the hit after the wind-up, idle, then the
/// next cycle while the target stays in range — and owns the zombie's current attack kind.
class EnemyAttacker : public host::Component {
    RW_COMPONENT(EnemyAttacker)
public:
    /// A new cycle starts (not raised for repeats).
    host::Event<> OnStartAttack;
    /// A cycle ended; true when the next one has already started.
    host::Event<bool> OnEndAttack;

    static void Describe(host::TypeBuilder& t);

    /// Replaces the attack kind with a fresh copy of `attack`, mounted on point `pointIndex`.
    void CreateAttack(const host::Template& attack, int pointIndex);
    EnemyAttacker& SetTarget(host::GameObject* target);
    /// Marks the target in range and starts a cycle unless one runs. `trueAttack` plays the
    /// cycle even without a target.
    void AttackTarget(float hitDelay, float attackDelay, std::function<void()> attackAnimation,
                      std::function<void()> idleAnimation, bool trueAttack);
    /// The target left the range: the running cycle finishes, then ends.
    void StopAttack();

    bool Attacking() const { return _Attack.IsRunning(); }
    IAttack* CurrentAttack() const { return _attack.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { _applicationQuited = true; }

private:
    host::Routine AttackCycle(float hitDelay, float attackDelay, std::function<void()> attackAnimation,
                              std::function<void()> idleAnimation, bool trueAttack);

    std::vector<host::Ref<host::Transform>> _defaultPoints;
    bool _followWhileAttack = false;
    bool _stopIfOutOfRange = false;

    host::Ref<host::GameObject> _target;
    host::RoutineHandle _Attack;
    bool _notOutOfRange = false;
    host::Ref<host::GameObject> _attackInstance;
    host::Ref<IAttack> _attack;
    bool _applicationQuited = false;
};

}  // namespace game
