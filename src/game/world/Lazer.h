#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"

namespace game {

class Body;

/// A laser beam volume that only keeps track of the body of `_layer` inside it; it hurts nobody.
class Lazer : public host::Component {
    RW_COMPONENT(Lazer)
public:
    static void Describe(host::TypeBuilder& t);

    Body* Target() const { return _target.Get(); }

protected:
    void OnTriggerEnter(host::Collider& other) override;
    void OnTriggerExit(host::Collider& other) override;

private:
    host::LayerMask _layer;
    host::Ref<Body> _target;
};

}  // namespace game
