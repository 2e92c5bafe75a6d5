#pragma once

#include "host/core/Component.h"
#include "host/math/Vector3.h"
#include "host/tween/Tween.h"

namespace game {

/// Turns its object endlessly: `rotate` degrees about its own axes every `duration` seconds,
/// evenly, in the fixed step (fans, wheels).
class RotateAround : public host::Component {
    RW_COMPONENT(RotateAround)
public:
    static void Describe(host::TypeBuilder& t);

    void Enable();

protected:
    void Start() override;

private:
    host::Vector3 rotate{0, 360, 0};
    float duration = 1;
    bool _enableOnStart = true;
    host::Tween tween;
};

}  // namespace game
