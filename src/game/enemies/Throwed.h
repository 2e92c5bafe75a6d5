#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {
class Animator;
class Collider;
class NavMeshAgent;
class Rigidbody;
}  // namespace host

namespace game {

class Body;
class EnemyAttacker;
class EnemyController;
class EnemyFollower;
class EnemyTargetCapturing;
class EnemyTargetDetector;

/// A zombie thrown into the arena: it flies in growing from nothing with its fighting parts off,
/// lies where it first touches the ground for 3.5 s, then stands up as an ordinary zombie. One
/// that flies off its ground and falls far below is put down on the navigation mesh near where it
/// was thrown.
class Throwed : public host::Component {
    RW_COMPONENT(Throwed)
public:
    static void Describe(host::TypeBuilder& t);

    void SetTarget(host::GameObject* target);
    /// Starts the flight.
    void Fall();
    void StandUp();

    bool Grounded() const { return _grounded; }

protected:
    void Awake() override;
    void OnCollisionEnter(const host::Collision& collision) override;

private:
    host::Routine Falling();
    /// Lies down where it is and stands up later.
    void Land();
    /// Switches the fighting parts off or on.
    void SetParts(bool on);

    host::LayerMask _groundLayer;
    host::Ref<host::NavMeshAgent> _navAgent;
    host::Ref<EnemyController> _enemyController;
    host::Ref<EnemyFollower> _enemyFollower;
    host::Ref<EnemyAttacker> _enemyAttacker;
    host::Ref<EnemyTargetCapturing> _enemyTargetCapturing;
    host::Ref<EnemyTargetDetector> _enemyTargetDetector;
    host::Ref<Body> _body;
    host::Ref<host::Collider> _trigger;
    host::Ref<host::Collider> _collider;
    host::Ref<host::Animator> _animator;
    host::Ref<host::Rigidbody> _rigidbody;
    bool _grounded = false;
    host::RoutineHandle _falling;
};

}  // namespace game
