#pragma once

#include "game/enemies/IAttack.h"
#include "host/core/Ref.h"

namespace host {
class ParticleSystem;
}

namespace game {

/// A spit cloud: plays the particle effect at the mount point; each particle that hits a body
/// costs it a hit point.
class SpewAttack : public IAttack {
    RW_COMPONENT(SpewAttack)
public:
    static void Describe(host::TypeBuilder& t);

    void Attack(Body* target, host::Transform& actor) override;
    /// The particle effect on the point's object becomes the spit.
    void SetDefaultPoint(host::Transform& point) override;
    void Init(host::NavMeshAgent* /*agent*/) override {}

private:
    int _damage = 1;
    host::Ref<host::ParticleSystem> _effect;
};

}  // namespace game
