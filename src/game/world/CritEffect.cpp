/*
 * Starts three things together in Start: a scale sequence, a small random tilt and a delayed
 * destroy. All are sized from the same duration, so they finish together and no later step has to
 * clean up.
 */
#include "game/world/CritEffect.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/services/Random.h"
#include "host/tween/Ease.h"
#include "host/tween/Sequence.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(CritEffect);

void CritEffect::Describe(host::TypeBuilder& t) {
    t.Field("_size", &CritEffect::_size, "Scale at the height of the pop.", {0, 1e6});
    t.Field("_duration", &CritEffect::_duration, "Seconds the pop lasts.", {0, 1e6});
}

void CritEffect::Start() {
    host::World& world = GetWorld();
    host::Transform& self = GetTransform();
    const float d = _duration;
    // The shares 0.45, 0.1 and 0.45 add up to the whole duration: for 2 s, it grows for 0.9, holds
    // for 0.2 and shrinks for 0.9.
    host::Sequence::Create(world)
        .Append(host::Tween::Scale(self, _size, 0.45f * d).SetEase(host::Ease::OutSine))
        .AppendInterval(0.1f * d)
        .Append(host::Tween::Scale(self, 0.0f, 0.45f * d).SetEase(host::Ease::InSine))
        .SetLink(GetGameObject());
    const float tilt = world.GetRandom().Range(-kMaxTilt, kMaxTilt);
    // The tilt is added to the current angles, so a z of 10 with a tilt of -20 ends at -10.
    host::Tween::LocalRotate(self, self.LocalEulerAngles() + host::Vector3{0, 0, tilt}, d);
    world.Destroy(GetGameObject(), d);
}

}  // namespace game
