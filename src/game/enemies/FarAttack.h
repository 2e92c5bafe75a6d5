#pragma once

#include "game/enemies/IAttack.h"
#include "host/content/Template.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"

namespace game {

/// A fan of bullets fired from the muzzle, spread evenly from −angle to +angle around where the
/// zombie faces (the target's position plays no part). A single bullet flies straight ahead.
class FarAttack : public IAttack {
    RW_COMPONENT(FarAttack)
public:
    static void Describe(host::TypeBuilder& t);

    void Attack(Body* target, host::Transform& actor) override;
    /// The point becomes the muzzle.
    void SetDefaultPoint(host::Transform& point) override { _activePoint = point; }
    void Init(host::NavMeshAgent* /*agent*/) override {}

private:
    host::Template _bullet;
    float _angle = 0;
    int _count = 1;
    int _damage = 1;
    host::Ref<host::Transform> _activePoint;
};

}  // namespace game
