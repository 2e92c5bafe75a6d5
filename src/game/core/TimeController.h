#pragma once

#include <cstdint>

#include "game/core/Singleton.h"
#include "host/tween/TweenHandle.h"

namespace game {

/// The only writer of the host's time scale and fixed step (slow-motion moments). Every scene
/// starts at normal time (scale 1, fixed step 0.02): a slow motion whose end died with its
/// scene does not carry over.
class TimeController : public Singleton<TimeController> {
    RW_COMPONENT(TimeController)
public:
    /// Kills the running changes, then tweens the time scale to `targetValue` over `duration`
    /// (default ease, game time); with `fixedUpd` also the fixed step, to 0.02 when the target is
    /// exactly 1 and to targetValue × 0.02 otherwise.
    void ChangeTime(float targetValue, float duration, bool fixedUpd);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void NormalTime();

    std::uint64_t _unloadedToken = 0;
    host::TweenHandle _tweenT;
    host::TweenHandle _tweenFT;
};

}  // namespace game
