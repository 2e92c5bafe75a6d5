#pragma once

#include "game/core/EventBehaviour.h"
#include "host/content/Template.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/TypeInfo.h"

namespace host {
class Animator;
}

namespace game {

class Body;
class MoneyDrop;
class EnemyAppear;
class EnemyAttacker;
class EnemyFollower;
class EnemyTargetCapturing;

/// The hub of a zombie: holds its target, keeps the follower, attacker and range watch pointed at
/// it, switches them on when the zombie wakes, turns a captured target into attack cycles and the
/// end of a cycle into chasing, faces the target while it fights, and writes the zombie's
/// "animation" parameter.
///
/// Phases follow from which members are on: dormant (all off, from creation until a wake-up),
/// appearing (the burst out of the floor), idle-active, chasing, attacking. A lost target always
/// sends it back to chasing; nothing sends it back to dormant.
class EnemyController : public EventBehaviour {
    RW_COMPONENT(EnemyController)
public:
    /// Values of the "animation" parameter the controller writes (5 and 6 belong to the thrown
    /// zombie's flight and landing).
    enum class AnimationType : int { Idle = 0, Move = 1, Hit = 2, Spew = 3, Jump = 4, Far = 7 };
    RW_MEMBER_ENUM(AnimationType, "EnemyController.AnimationType", {"Idle", AnimationType::Idle},
                   {"Move", AnimationType::Move}, {"Hit", AnimationType::Hit}, {"Spew", AnimationType::Spew},
                   {"Jump", AnimationType::Jump}, {"Far", AnimationType::Far})

    static void Describe(host::TypeBuilder& t);

    /// Points every member at `target` and turns a hidden zombie toward it; does not wake it.
    void SetTarget(host::GameObject* target);
    /// As SetTarget for attacker, follower and range watch, then chases unless already in range.
    void SetTargetAndMove(host::GameObject* target);
    /// The wake-up of a zombie that comes on stage: chase unless in range, then WithoutAppear.
    void OnAppearedHandler();
    /// The wake-up proper: follower, attacker and range watch on, the floating bar shown. It does
    /// not start chasing.
    void WithoutAppear();
    /// A forced attack cycle that plays even without a target.
    void RunOut();

    host::GameObject* Target() const { return _target.Get(); }
    bool Captured() const { return _captured; }
    bool ToChangedAttack() const { return _toChangedAttack; }
    bool ChangedAttack() const { return _changedAttack; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    /// Arms the far-attack switch once the target has come close.
    void FixedUpdate() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void Move();
    void Idle();
    void Attack();
    void Animate(AnimationType type);
    /// Starts a cycle on the attacker with this controller's delays and animations.
    void AttackTarget(bool trueAttack);
    void EnableActivity();
    void DisableActivity();
    /// Hands the target to attacker, follower and range watch (each if present).
    void ShareTarget();

    void EnemyStartAttakHandler();
    void EnemyEndAttakHandler(bool repeat);
    void EnemyTargetCaptureHandler();
    void EnemyTargetLostHandler();

    host::Ref<host::Animator> _animator;
    host::Ref<host::GameObject> _target;
    host::Ref<EnemyAppear> _enemyAppear;
    host::Ref<EnemyFollower> _enemyFollower;
    host::Ref<EnemyAttacker> _enemyAttacker;
    host::Ref<EnemyTargetCapturing> _enemyTargetCapturing;
    host::Ref<MoneyDrop> _moneyDrop;
    host::Ref<Body> _body;
    bool _hasFarAttack = false;
    float _distanceToChangeFromFA = 0;
    host::Template _defaultAttackTemplate;
    host::Template _changedAttackTemplate;
    AnimationType _attackType = AnimationType::Hit;
    AnimationType _farAttackType = AnimationType::Hit;
    float _attackDelay = 0.75f;
    float _attackReload = 1.5f;

    bool _captured = false;
    bool _toChangedAttack = false;
    bool _changedAttack = false;
};

}  // namespace game
