#pragma once

#include "game/enemies/IAttack.h"
#include "host/content/Template.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"
#include "host/math/Vector3.h"

namespace host {
class Rigidbody;
}

namespace game {

/// Base of the kinds that throw something held at the mount point: the projectile waits in hand
/// (a kinematic child of the point), is let go toward its aim, and a new one is in hand 0.5 s
/// after each throw (the "InitNull" call).
class HandThrowAttack : public IAttack {
public:
    static void Describe(host::TypeBuilder& t);

    void SetDefaultPoint(host::Transform& point) override { _defaultPoint = point; }
    /// Readies a projectile in hand.
    void Init(host::NavMeshAgent* agent) override;
    void InitNull() { Init(nullptr); }

    host::GameObject* InHand() const { return _inHand.Get(); }

protected:
    virtual const host::Template& Projectile() const = 0;
    /// Direction from the mount point to 1 unit above the target.
    host::Vector3 Aim(const host::Transform& target) const;
    /// Lets the projectile in hand go: detached, turned toward `aim` over 0.3 s, its rigid body
    /// dynamic; the next one comes 0.5 s later. Nullptr when nothing is in hand.
    host::Rigidbody* Release(host::Vector3 aim);

    host::Ref<host::Transform> _defaultPoint;

private:
    host::Ref<host::GameObject> _inHand;
};

}  // namespace game
