#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"

namespace game {

/// Trails `_followObject` along world z at `_distance` behind it (x and y stay) and marks every
/// enemy of `_enemy` it passes for the off-screen indicator, so enemies left behind get arrows.
class ActivationTrigger : public host::Component {
    RW_COMPONENT(ActivationTrigger)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void FixedUpdate() override;
    void OnTriggerEnter(host::Collider& other) override;

private:
    host::LayerMask _enemy;
    host::Ref<host::GameObject> _followObject;
    float _distance = 10;
};

}  // namespace game
