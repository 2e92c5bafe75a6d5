#pragma once

#include "host/core/Component.h"

namespace game {

/// Removes its object `_time` seconds after its first frame (one-off effects).
class AutoDestroy : public host::Component {
    RW_COMPONENT(AutoDestroy)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void Start() override;

private:
    float _time = 1;
};

}  // namespace game
