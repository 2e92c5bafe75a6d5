#pragma once

#include "game/combat/DangerType.h"
#include "game/enemies/IAttack.h"

namespace game {

/// A plain blow: the target takes the damage at once. Its reach is the capture distance.
class MeleeAttack : public IAttack {
    RW_COMPONENT(MeleeAttack)
public:
    static void Describe(host::TypeBuilder& t);

    void Attack(Body* target, host::Transform& actor) override;
    void SetDefaultPoint(host::Transform& /*point*/) override {}
    void Init(host::NavMeshAgent* /*agent*/) override {}

private:
    DangerType _dangerType = DangerType::EnemyFastMove;
    int _damage = 1;
};

}  // namespace game
