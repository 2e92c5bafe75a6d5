#pragma once

#include "host/core/Component.h"
#include "host/math/Color.h"
#include "host/math/Vector3.h"

namespace game {

/// Marks its object for the off-screen indicator: an edge arrow, a box and a distance label in
/// the marker's colour, as chosen here. It registers once, from ActivateTarget (or on enable with
/// `activateTargetAtStart`), and drops out when disabled or destroyed; enabling it again registers
/// it only with `activateTargetAtStart`.
class Target : public host::Component {
    RW_COMPONENT(Target)
public:
    static void Describe(host::TypeBuilder& t);

    /// Asks the indicator to mark this target, unless no indicator listens or it is marked already.
    void ActivateTarget();
    /// Straight-line distance from `cameraPosition` to the target.
    float GetDistanceFromCamera(host::Vector3 cameraPosition) const;
    /// The marker id the indicator gave this target, or -1 while it is not marked.
    int Indicator() const;

    host::Color TargetColor() const { return targetColor; }
    bool NeedBoxIndicator() const { return needBoxIndicator; }
    bool NeedArrowIndicator() const { return needArrowIndicator; }
    bool NeedDistanceText() const { return needDistanceText; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    host::Color targetColor = host::Color::Red();
    bool needBoxIndicator = false;
    bool needArrowIndicator = true;
    bool needDistanceText = false;
    bool activateTargetAtStart = false;
};

}  // namespace game
