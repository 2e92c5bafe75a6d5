#pragma once

#include "game/combat/DangerType.h"
#include "game/enemies/IAttack.h"
#include "host/content/Template.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"

namespace game {

class AttackRadiusEffect;

/// A leap onto the target: after a short crouch the zombie flies to 90 % of the way to where the
/// target stands, a warning disc growing under the landing spot, and hurts whoever is within the
/// attack radius of the spot when it lands.
class JumpAttack : public IAttack {
    RW_COMPONENT(JumpAttack)
public:
    static void Describe(host::TypeBuilder& t);

    void Attack(Body* target, host::Transform& actor) override;
    void SetDefaultPoint(host::Transform& /*point*/) override {}
    void Init(host::NavMeshAgent* agent) override;

    float LookAngleY() const { return _lookAngleY; }

private:
    host::Routine Leap(host::Ref<host::Transform> target, host::Ref<host::Transform> actor);

    DangerType _dangerType = DangerType::EnemyJumper;
    host::Template _zoneEffectTemplate;
    host::LayerMask _playerLayer;
    int _damage = 1;
    float _attackDelay = 1;
    float _attackRadius = 1;
    host::Template _effect;

    float _lookAngleY = 0;
    host::Ref<host::NavMeshAgent> _agent;
    host::Ref<AttackRadiusEffect> _zoneEffectInstance;
    host::RoutineHandle _leap;
};

}  // namespace game
