#pragma once

#include "host/core/Component.h"

namespace game {

/// The critical-hit pop: over `_duration` it swells to `_size`, holds a moment and shrinks away
/// while turning a little about its view axis, then removes its object.
class CritEffect : public host::Component {
    RW_COMPONENT(CritEffect)
public:
    static constexpr float kMaxTilt = 30;

    static void Describe(host::TypeBuilder& t);

protected:
    void Start() override;

private:
    float _size = 1;
    float _duration = 1;
};

}  // namespace game
