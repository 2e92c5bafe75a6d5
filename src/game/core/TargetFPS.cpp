/*
 * Reads the screen's refresh rate once, on waking, and makes it the target frame rate.
 */
#include "game/core/TargetFPS.h"

#include "host/core/World.h"

namespace game {

RW_REGISTER_COMPONENT(TargetFPS);

void TargetFPS::Awake() {
    host::Time& time = GetWorld().GetTime();
    time.SetTargetFrameRate(time.ScreenRefreshRate());
}

}  // namespace game
