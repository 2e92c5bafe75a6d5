#pragma once

#include "host/core/Component.h"

namespace game {

/// Sets the target frame rate to an authored maximum when created.
class FPSLimiter : public host::Component {
    RW_COMPONENT(FPSLimiter)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void Awake() override;

private:
    int _maxFPS = 60;
};

}  // namespace game
