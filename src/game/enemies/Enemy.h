#pragma once

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"
#include "host/math/Vector3.h"

namespace host {
class ContentCheck;
}  // namespace host

namespace game {

class EnemyAnimation;

/// A swordsman of the runner stretch: once the runner comes within reach it halts the run,
/// swings the camera aside, draws and slashes for 5 damage, once. Killed by the runner it leaves
/// its broken model, blown away from the killer when `_explode` is set.
class Enemy : public host::Component {
    RW_COMPONENT(Enemy)
public:
    static void Describe(host::TypeBuilder& t);

    /// The swordsman never attacks (an action move deals with it).
    void Disable() { _canHit = false; }
    /// Replaces the swordsman by its broken model, turned toward and blown away from `killerPosition`.
    void Kill(host::Vector3 killerPosition);

    bool CanHit() const { return _canHit; }

    /// Puts `sword` into `hand` in the grip every swordsman and the runner use.
    static void GripSword(host::Transform& sword, host::Transform& hand);

protected:
    void Update() override;
    void OnCollisionEnter(const host::Collision& collision) override;

private:
    void CheckContent(host::ContentCheck& check) const;
    host::Routine Hit();
    host::Routine TakeSword();

    host::Ref<host::GameObject> _body;
    host::Ref<host::Transform> _target;
    host::Ref<EnemyAnimation> _enemyAnimation;
    float _hitDistance = 0;
    host::LayerMask _enemyLayer;
    float _takeSwordDelay = 0;
    float _attackAnimationDelay = 0;
    float _attackDelay = 0;
    host::Ref<host::Transform> _sword;
    host::Ref<host::Transform> _hand;
    host::Ref<host::Transform> _swordPositionPoint;
    host::Template _brokenModel;
    host::Vector3 _offset;
    bool _rotateToTarget = false;
    bool _explode = false;
    float _power = 15;
    bool _canHit = true;
    host::RoutineHandle _hit;
    host::RoutineHandle _takeSword;
};

}  // namespace game
