#include "game/core/TimeController.h"

#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(TimeController);

void TimeController::ChangeTime(float targetValue, float duration, bool fixedUpd) {
    _tweenT.Kill();
    _tweenFT.Kill();
    host::Time& time = GetWorld().GetTime();
    _tweenT = host::Tween::To(
                  GetWorld(), [&time] { return time.TimeScale(); }, [&time](float v) { time.SetTimeScale(v); },
                  targetValue, duration)
                  .SetLink(*this);
    if (fixedUpd) {
        const float step = targetValue == 1.0f ? 0.02f : targetValue * 0.02f;
        _tweenFT = host::Tween::To(
                       GetWorld(), [&time] { return time.FixedDeltaTime(); },
                       [&time](float v) { time.SetFixedDeltaTime(v); }, step, duration)
                       .SetLink(*this);
    }
}

}  // namespace game
