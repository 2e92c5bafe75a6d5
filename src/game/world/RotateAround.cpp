/*
 * Drives an endless rotation with a single looping tween. Start launches it if `_enableOnStart` is
 * set, and Enable can be called again to rebuild it from the current fields.
 */
#include "game/world/RotateAround.h"

#include "host/tween/Ease.h"

namespace game {

RW_REGISTER_COMPONENT(RotateAround);

void RotateAround::Describe(host::TypeBuilder& t) {
    t.Field("rotate", &RotateAround::rotate, host::Vector3{0, 360, 0}, "Degrees added about its own axes per turn.");
    t.Field("duration", &RotateAround::duration, "Seconds per turn.", {0, 1e6});
    t.Field("_enableOnStart", &RotateAround::_enableOnStart, true, "Start turning on the first frame.");
    t.Operation("Enable", &RotateAround::Enable);
}

void RotateAround::Start() {
    if (_enableOnStart) Enable();
}

void RotateAround::Enable() {
    // Ends the earlier tween, so repeated calls do not stack their turning.
    tween.Kill();
    // Linear easing keeps the speed constant across loop ends: 360 degrees in 2 s is a steady 180
    // per second.
    tween = host::Tween::LocalRotate(GetTransform(), rotate, duration, host::RotateMode::LocalAxisAdd)
                .SetEase(host::Ease::Linear)
                .SetLoops(-1, host::LoopType::Restart)
                .SetUpdate(host::TweenUpdate::Fixed);
}

}  // namespace game
