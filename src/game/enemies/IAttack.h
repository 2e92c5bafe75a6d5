#pragma once

#include "host/core/Component.h"

namespace host {
class NavMeshAgent;
class Transform;
}  // namespace host

namespace game {

class Body;

/// One attack kind of a zombie: a component on its own spawned object, mounted and readied by the
/// attacker (SetDefaultPoint, then Init) and told to strike once per attack cycle.
class IAttack : public host::Component {
public:
    /// One hit on `target` (empty when the target has no body) on behalf of `actor`, the
    /// attacking zombie's placement.
    virtual void Attack(Body* target, host::Transform& actor) = 0;
    /// The mount point the attacker chose for this kind.
    virtual void SetDefaultPoint(host::Transform& point) = 0;
    /// The zombie's navigation agent (may be empty); called after SetDefaultPoint.
    virtual void Init(host::NavMeshAgent* agent) = 0;
};

}  // namespace game
