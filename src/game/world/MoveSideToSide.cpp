/*
 * Builds one endlessly looping sequence of two moves and keeps its handle so that it can be
 * replaced. Start calls Enable when `_enableOnStart` is set; otherwise the object rests until
 * Enable is called, which content can also do as an operation.
 */
#include "game/world/MoveSideToSide.h"

#include "host/content/ContentCheck.h"
#include "host/core/World.h"
#include "host/tween/Ease.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(MoveSideToSide);

void MoveSideToSide::Describe(host::TypeBuilder& t) {
    t.Field("points", &MoveSideToSide::points, "The two places it moves between (further ones are not used).");
    t.Field("duration", &MoveSideToSide::duration, "Seconds of each way.", {0, 1e6});
    t.Field("_enableOnStart", &MoveSideToSide::_enableOnStart, true, "Start moving on the first frame.");
    t.Operation("Enable", &MoveSideToSide::Enable);
    t.Check(&MoveSideToSide::CheckContent);
}

void MoveSideToSide::CheckContent(host::ContentCheck& check) const {
    // Only the number of points is checked here; whether the first two resolve is tested in
    // Enable.
    if (points.size() < 2) check.Error("/points", "needs two points, has " + std::to_string(points.size()));
}

void MoveSideToSide::Start() {
    if (_enableOnStart) Enable();
}

void MoveSideToSide::Enable() {
    // The old loop is stopped first, so two sequences never drive the same transform. This comes
    // before the point test, so calling Enable with unusable points halts the motion.
    sequence.Kill();
    if (points.size() < 2 || !points[0] || !points[1]) return;
    host::Transform& self = GetTransform();
    // One loop holds both legs, so a duration of 3 gives a 6 s cycle that heads for the first
    // point first.
    sequence = host::Sequence::Create(GetWorld())
                   .Append(host::Tween::Move(self, points[0]->GetTransform().Position(), duration)
                               .SetEase(host::Ease::InOutSine))
                   .Append(host::Tween::Move(self, points[1]->GetTransform().Position(), duration)
                               .SetEase(host::Ease::InOutSine))
                   .SetLoops(-1, host::LoopType::Restart)
                   .SetUpdate(host::TweenUpdate::Fixed)
                   .SetLink(GetGameObject());
}

}  // namespace game
