#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"

namespace host {
class NavMeshAgent;
}

namespace game {

class Body;

/// A chaser that bites: its agent heads for the target, and a body inside its trigger volume on
/// the attack layers loses a hit point once a second. At death its model falls as a ragdoll.
class AIEnemy : public host::Component {
    RW_COMPONENT(AIEnemy)
public:
    static void Describe(host::TypeBuilder& t);

    void SetTarget(host::GameObject* target) { _target = target; }
    /// The bite is ready again (a delayed call one second after each bite).
    void ReloadAttack() { _reloadedAttack = true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(host::Collider& other) override;
    void OnTriggerExit(host::Collider& other) override;

private:
    /// The model (the first child) is left behind as a ragdoll; the zombie goes.
    void Died();

    host::LayerMask _attackLayer;
    host::Ref<Body> _body;
    host::Ref<host::GameObject> _target;

    host::Ref<host::NavMeshAgent> _agent;
    host::Ref<Body> _targetBody;
    bool _reloadedAttack = true;
};

}  // namespace game
