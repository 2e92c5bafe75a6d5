#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"
#include "host/math/Vector3.h"

namespace game {

/// The level's shared warning circle (tagged "RadialIndicator"): placed at the size of a coming
/// strike, its inner disc fills it over the warning time. The art is a disc of diameter 1; the
/// fill disc covers it at unit local scale. Hidden means zero scale.
class CircleFillIndicator : public host::Component {
    RW_COMPONENT(CircleFillIndicator)
public:
    static void Describe(host::TypeBuilder& t);

    /// Shows the circle at `position` with `radius` and fills it over `time` s, then hides it.
    /// The caller runs (and usually awaits) the routine.
    host::Routine Activate(host::Vector3 position, float radius, float time);
    /// Hides circle and fill at once; a running Activate goes on to its end.
    void Deactivate();
    /// Moves the circle, keeping its size and fill.
    void Move(host::Vector3 position);

    host::Transform* Fill() const { return _activeTransform.Get(); }

private:
    host::Ref<host::Transform> _activeTransform;
};

}  // namespace game
