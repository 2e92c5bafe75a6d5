#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"

namespace game {

/// A saw: the first body of `_layer` to touch it loses 1 hit point; then it rests for a second,
/// whoever touches it meanwhile.
class Pila : public host::Component {
    RW_COMPONENT(Pila)
public:
    static constexpr float kRefreshSeconds = 1;

    static void Describe(host::TypeBuilder& t);

    void Refresh() { _ready = true; }
    bool Ready() const { return _ready; }

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    host::LayerMask _layer;
    bool _ready = true;
};

}  // namespace game
