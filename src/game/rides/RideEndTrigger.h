#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"

namespace game {

/// A trigger volume on the road: the first time the riding player passes it, runners stop
/// spawning.
class RideEndTrigger : public host::Component {
    RW_COMPONENT(RideEndTrigger)
public:
    static void Describe(host::TypeBuilder& t);

    bool Activated() const { return _activated; }

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    host::LayerMask _layer;
    bool _activated = false;
};

}  // namespace game
