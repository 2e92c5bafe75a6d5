/*
 * Drives the time scale and the fixed step with two tweens, and snaps both back to normal whenever
 * a scene is unloaded. A new change first kills the running tweens, so two never compete for one
 * value.
 */
#include "game/core/TimeController.h"

#include "host/scene/SceneManager.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(TimeController);

void TimeController::Awake() {
    Singleton::Awake();
    // Returning before the subscription leaves the token at 0, which tells OnDestroy there is
    // nothing to remove.
    if (IsDestroying()) return;  // a later copy that removed itself
    _unloadedToken = GetWorld().Get<host::SceneManager>().sceneUnloaded.Add([this](int) { NormalTime(); });
}

void TimeController::OnDestroy() {
    if (_unloadedToken != 0) GetWorld().Get<host::SceneManager>().sceneUnloaded.Remove(_unloadedToken);
}

void TimeController::NormalTime() {
    // The tweens die before the values are reset; otherwise a running one would overwrite them on
    // its next update.
    _tweenT.Kill();
    _tweenFT.Kill();
    host::Time& time = GetWorld().GetTime();
    time.SetTimeScale(1);
    time.SetFixedDeltaTime(0.02f);
}

void TimeController::ChangeTime(float targetValue, float duration, bool fixedUpd) {
    _tweenT.Kill();
    _tweenFT.Kill();
    host::Time& time = GetWorld().GetTime();
    _tweenT = host::Tween::To(
                  GetWorld(), [&time] { return time.TimeScale(); }, [&time](float v) { time.SetTimeScale(v); },
                  targetValue, duration)
                  .SetLink(*this);
    if (fixedUpd) {
        // A target of 0.25 gives a step of 0.005, which at that scale still lasts 0.02 real
        // seconds.
        const float step = targetValue == 1.0f ? 0.02f : targetValue * 0.02f;
        _tweenFT = host::Tween::To(
                       GetWorld(), [&time] { return time.FixedDeltaTime(); },
                       [&time](float v) { time.SetFixedDeltaTime(v); }, step, duration)
                       .SetLink(*this);
    }
}

}  // namespace game
