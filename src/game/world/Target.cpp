/*
 * Tells off-screen indicators, through one shared event, when a target should be marked or
 * dropped. The target keeps no marked flag of its own: it asks the indicators in the world for its
 * id whenever it needs to know.
 */
#include "game/world/Target.h"

#include "host/core/World.h"
#include "host/ui/OffScreenIndicator.h"

namespace game {

RW_REGISTER_COMPONENT(Target);

void Target::Describe(host::TypeBuilder& t) {
    t.Field("targetColor", &Target::targetColor, host::Color::Red(), "Colour of the marker.");
    t.Field("needBoxIndicator", &Target::needBoxIndicator, "Draw a box around the target while it is on screen.");
    t.Field("needArrowIndicator", &Target::needArrowIndicator, true, "Draw an edge arrow while it is off screen.");
    t.Field("needDistanceText", &Target::needDistanceText, "Show the distance to it.");
    t.Field("activateTargetAtStart", &Target::activateTargetAtStart, "Be marked as soon as it is enabled.");
    t.Operation("ActivateTarget", &Target::ActivateTarget);
}

void Target::OnEnable() {
    if (activateTargetAtStart) ActivateTarget();
}

void Target::OnDisable() {
    auto& notice = host::OffScreenIndicator::TargetStateChanged();
    // Sent without asking whether the target is marked, so listeners can also get it for a target
    // they never marked.
    if (notice.Count() > 0) notice.Raise(*this, false);
}

void Target::ActivateTarget() {
    auto& notice = host::OffScreenIndicator::TargetStateChanged();
    // A request made while nobody listens is dropped, not queued, so it has to be repeated later.
    if (notice.Count() == 0 || Indicator() >= 0) return;
    notice.Raise(*this, true);
}

int Target::Indicator() const {
    for (const host::OffScreenIndicator* indicator : GetWorld().AllOfType<host::OffScreenIndicator>()) {
        // Id 0 counts as marked; the first indicator that knows the target decides the result.
        if (const int id = indicator->IndicatorIdOf(*this); id >= 0) return id;
    }
    return -1;
}

float Target::GetDistanceFromCamera(host::Vector3 cameraPosition) const {
    return host::Vector3::Distance(cameraPosition, GetTransform().Position());
}

}  // namespace game
