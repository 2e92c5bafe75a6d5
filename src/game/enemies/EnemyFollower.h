#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"

namespace host {
class NavMeshAgent;
}

namespace game {

/// Chases the target with the navigation agent of its own object while following is on.
class EnemyFollower : public host::Component {
    RW_COMPONENT(EnemyFollower)
public:
    static void Describe(host::TypeBuilder& t);

    EnemyFollower& SetTarget(host::GameObject* target);
    void Follow() { _following = true; }
    /// Halts the agent where it stands (if it is on) and ends following.
    void Stop();

    bool Following() const { return _following; }

protected:
    void Awake() override;
    void Update() override;

private:
    host::Ref<host::GameObject> _target;
    host::Ref<host::NavMeshAgent> _agent;
    bool _following = false;
};

}  // namespace game
