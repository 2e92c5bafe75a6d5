/*
 * Shows one body's hit points by listening to its events. OnEnable subscribes and OnDisable
 * removes the same two handlers, so a disabled bar gets no updates, and enabling it again leaves
 * the display as it was until the next event.
 */
#include "game/combat/HitPointsPresetner.h"

#include <string>

#include "game/combat/Body.h"
#include "host/tween/Tween.h"
#include "host/ui/Text.h"

namespace game {

namespace {
constexpr float kSlideTime = 0.2f;
}

RW_REGISTER_COMPONENT(HitPointsPresetner);

void HitPointsPresetner::Describe(host::TypeBuilder& t) {
    t.Field("_body", &HitPointsPresetner::_body, "The body whose hit points are shown.");
    t.Field("_bar", &HitPointsPresetner::_bar, "The bar, scaled along x to the remaining fraction.");
    t.Field("_hpText", &HitPointsPresetner::_hpText, "Label showing the hit points.");
}

void HitPointsPresetner::OnEnable() {
    _body->OnDied.Add(this, &HitPointsPresetner::BodyDied);
    _body->OnChangeHitPoints.Add(this, &HitPointsPresetner::ChangeHitPoints);
}

void HitPointsPresetner::OnDisable() {
    // A body destroyed before us took its events with it.
    Body* body = _body.Get();
    if (!body) return;
    body->OnDied.Remove(this, &HitPointsPresetner::BodyDied);
    body->OnChangeHitPoints.Remove(this, &HitPointsPresetner::ChangeHitPoints);
}

void HitPointsPresetner::ChangeHitPoints(int current, int overall) {
    _hpText->SetText(std::to_string(current));
    // Both counts are cast because integer division would give 0 for anything below full: 30 of
    // 120 slides the bar to 0.25. overall must not be 0.
    host::Tween::ScaleX(*_bar, static_cast<float>(current) / static_cast<float>(overall), kSlideTime)
        .SetEase(host::Ease::InOutSine);
}

void HitPointsPresetner::BodyDied() { host::Tween::ScaleX(*_bar, 0, kSlideTime).SetEase(host::Ease::InOutSine); }

}  // namespace game
