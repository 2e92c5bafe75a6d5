#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"

namespace host {
class NavMeshAgent;
}

namespace game {

/// A runner that only chases: every frame its agent heads for the target, or stays where it
/// is without one. Ride zombies are of this kind; the car knows them by this component.
class ZombieFollowController : public host::Component {
    RW_COMPONENT(ZombieFollowController)
public:
    static void Describe(host::TypeBuilder& t);

    void SetTarget(host::GameObject* target) { _target = target; }
    host::GameObject* Target() const { return _target.Get(); }

protected:
    /// Fetches the agent and puts the model into its run.
    void Awake() override;
    void Update() override;

private:
    host::Ref<host::GameObject> _target;
    host::Ref<host::NavMeshAgent> _agent;
};

}  // namespace game
