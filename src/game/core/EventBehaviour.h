#pragma once

#include "host/core/Component.h"

namespace game {

/// Base of components that listen to other objects' events only while they are enabled.
class EventBehaviour : public host::Component {
protected:
    /// Subscribe the handlers (called on enable).
    virtual void RegisterEvents() {}
    /// Unsubscribe exactly what RegisterEvents subscribed (called on disable).
    virtual void UnregisterEvents() {}

    void OnEnable() final { RegisterEvents(); }
    void OnDisable() final { UnregisterEvents(); }
};

}  // namespace game
