#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"

namespace game {

/// A blob shadow that lies on the ground under its object: each fixed step one ray from 2 units
/// above, 10 units down, against `Layer`; on a hit the shadow faces along the ground's normal,
/// over a gap it lies flat in world angles (0, 0, 0). Its position is left as it is.
class Shadow : public host::Component {
    RW_COMPONENT(Shadow)
public:
    static constexpr float kRayLift = 2;
    static constexpr float kRayLength = 10;

    static void Describe(host::TypeBuilder& t);

protected:
    void FixedUpdate() override;

private:
    host::LayerMask Layer;
};

}  // namespace game
