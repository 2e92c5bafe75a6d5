#pragma once

#include <vector>

#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/math/Vector3.h"

namespace host {
class Rigidbody;
}

namespace game {

/// Blows a set of rigid bodies apart when something of `_layerMask` first enters it: one camera
/// shake and one explosion impulse on each body, from the trigger's position plus
/// `_explosionOffset`. Later entries do nothing.
class ExplosionTrigger : public host::Component {
    RW_COMPONENT(ExplosionTrigger)
public:
    static void Describe(host::TypeBuilder& t);

    bool Exploaded() const { return _exploaded; }

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    host::LayerMask _layerMask;
    std::vector<host::Ref<host::Rigidbody>> _objectsToExpload;
    host::Vector3 _explosionOffset;
    float _explosionPower = 10;
    float _explosionRadius = 5;
    float _explosionUpwardModifier = 1;

    bool _exploaded = false;
};

}  // namespace game
