#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"

namespace game {

class Body;

/// Picks up health: a pickup touched while the body is hurt heals it by 10 and is used up; one
/// touched at full health stays where it is.
class HealthRecovery : public host::Component {
    RW_COMPONENT(HealthRecovery)
public:
    static constexpr int kHealAmount = 10;

    static void Describe(host::TypeBuilder& t);

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    host::LayerMask _healthLayer;
    host::Ref<Body> _body;
};

}  // namespace game
