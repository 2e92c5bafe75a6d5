#pragma once

#include "host/core/Component.h"

namespace game {

/// Sets the target frame rate to the screen's refresh rate when created.
class TargetFPS : public host::Component {
    RW_COMPONENT(TargetFPS)
protected:
    void Awake() override;
};

}  // namespace game
