/*
 * Passes _maxFPS to the world's time once, in Awake; changing the field later does not reach it.
 */
#include "game/core/FPSLimiter.h"

#include "host/core/World.h"

namespace game {

RW_REGISTER_COMPONENT(FPSLimiter);

void FPSLimiter::Describe(host::TypeBuilder& t) {
    t.Field("_maxFPS", &FPSLimiter::_maxFPS, "Target frame rate.", host::FieldRange{1, 1000});
}

void FPSLimiter::Awake() { GetWorld().GetTime().SetTargetFrameRate(_maxFPS); }

}  // namespace game
