#pragma once

#include "game/core/Singleton.h"
#include "host/tween/TweenHandle.h"

namespace game {

/// The only writer of the host's time scale and fixed step (slow-motion moments).
class TimeController : public Singleton<TimeController> {
    RW_COMPONENT(TimeController)
public:
    /// Kills the running changes, then tweens the time scale to `targetValue` over `duration`
    /// (default ease, game time); with `fixedUpd` also the fixed step, to 0.02 when the target is
    /// exactly 1 and to targetValue × 0.02 otherwise.
    void ChangeTime(float targetValue, float duration, bool fixedUpd);

private:
    host::TweenHandle _tweenT;
    host::TweenHandle _tweenFT;
};

}  // namespace game
