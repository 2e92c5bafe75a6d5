/*
 * Builds tweens from a list of authored entries and plays them on the component's own transform.
 * Animate stops what it started before, then makes either a single tween or a sequence, depending
 * on the number of entries. Both paths get their tweens from Build, which turns one entry into a
 * fixed end value and an ease. The two handles are kept so that the next Animate can stop them and
 * Running can return the current one.
 */
#include "game/world/TweenAnimation.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/services/Logger.h"

namespace game {

RW_REGISTER_COMPONENT(TweenAnimation);
RW_REGISTER_STRUCT(TweenData);

void TweenData::Describe(host::TypeBuilder& t) {
    t.Field("type", &TweenData::type, "Move, Rotate or Scale.");
    t.Field("sequenceType", &TweenData::sequenceType, "Append: after the previous entry; Join: with it.");
    t.Field("value", &TweenData::value, "Target position, angles or scale (the change, with additive).");
    t.Field("duration", &TweenData::duration, "Seconds.", {0, 1e6});
    t.Field("ease", &TweenData::ease, host::Easing::kDefault, "Ease of this entry.");
    t.Field("rotateMode", &TweenData::rotateMode, "How a Rotate entry turns.");
    t.Field("additive", &TweenData::additive, "value is added to the current one.");
}

void TweenAnimation::Describe(host::TypeBuilder& t) {
    t.Field("animateOnStart", &TweenAnimation::animateOnStart, true, "Play on the first frame.");
    t.Field("updateType", &TweenAnimation::updateType, "Clock that advances it (Manual: only when told).");
    t.Field("locationType", &TweenAnimation::locationType, "Move and Rotate in local or world space.");
    t.Field("isLooped", &TweenAnimation::isLooped, "A sequence of several entries loops (a single one always does).");
    t.Field("loopCount", &TweenAnimation::loopCount, 1, "Plays; -1 loops endlessly.", {-1, 1e9});
    t.Field("loopType", &TweenAnimation::loopType, "Restart, Yoyo or Incremental.");
    t.Field("tweenDatas", &TweenAnimation::tweenDatas, "The entries, in order.");
    t.Operation("Animate", &TweenAnimation::Animate);
}

void TweenAnimation::Start() {
    if (animateOnStart) Animate();
}

host::TweenHandle TweenAnimation::Running() const {
    if (sequence) return sequence;
    return _single;
}

void TweenAnimation::Animate() {
    host::Logger& log = GetWorld().GetLog();
    // This return comes before the kills, so a call with an empty list leaves a running animation
    // alone.
    if (tweenDatas.empty()) {
        log.LogWarning("> Warning: has no tweens to animate", &GetGameObject());
        return;
    }
    // Stops both kinds, so a repeated call replaces the old animation instead of competing with it
    // for the transform. Additive entries are then worked out afresh from wherever the transform
    // stands.
    sequence.Kill();
    _single.Kill();
    if (tweenDatas.size() == 1) {
        log.Log("> TweenExtension: Simple", &GetGameObject());
        _single = Build(tweenDatas.front()).SetUpdate(updateType).SetLoops(loopCount, loopType);
        return;
    }
    log.Log("> TweenExtension: Sequence", &GetGameObject());
    sequence = host::Sequence::Create(GetWorld());
    // With `isLooped` off, a sequence ignores both `loopCount` and `loopType`.
    if (isLooped) sequence.SetLoops(loopCount, loopType);
    sequence.SetUpdate(updateType).SetLink(GetGameObject());
    // The list order sets the timing. Append 1 s, Join 1 s, Append 2 s puts the first two side by
    // side from 0 to 1 and the third from 1 to 3, so one play lasts 3 seconds.
    for (const TweenData& data : tweenDatas) {
        if (data.sequenceType == TweenSequenceType::Join) {
            log.Log("> TweenExtension: Join", &GetGameObject());
            sequence.Join(Build(data));
        } else {
            log.Log("> TweenExtension: Append", &GetGameObject());
            sequence.Append(Build(data));
        }
    }
}

// Works out the end value now, from the current transform, not when the entry's turn comes. In a
// sequence every entry is built before the first one plays, so two additive moves by 1 from x = 0
// both aim at x = 1.
host::Tween TweenAnimation::Build(const TweenData& data) {
    host::Transform& self = GetTransform();
    const bool world = locationType == TweenLocationType::World;
    host::Tween tween;
    switch (data.type) {
        case TweenAnimationType::Scale: {
            // Scale has no world variant here: `locationType` is ignored and the additive base is
            // the local scale.
            const host::Vector3 to = data.additive ? self.LocalScale() + data.value : data.value;
            tween = host::Tween::Scale(self, to, data.duration);
            break;
        }
        case TweenAnimationType::Rotate: {
            // The base value and the tween must use the same space, or an additive turn would
            // start from the wrong angles. The same holds for Move: under an unrotated, unscaled
            // parent at x = 10, an object at local x = 0 moved by 1 goes to 1 in local space or 11
            // in world space.
            const host::Vector3 now = world ? self.EulerAngles() : self.LocalEulerAngles();
            const host::Vector3 to = data.additive ? now + data.value : data.value;
            tween = world ? host::Tween::Rotate(self, to, data.duration, data.rotateMode)
                          : host::Tween::LocalRotate(self, to, data.duration, data.rotateMode);
            break;
        }
        case TweenAnimationType::Move: {
            const host::Vector3 now = world ? self.Position() : self.LocalPosition();
            const host::Vector3 to = data.additive ? now + data.value : data.value;
            tween = world ? host::Tween::Move(self, to, data.duration) : host::Tween::LocalMove(self, to, data.duration);
            break;
        }
    }
    tween.SetEase(data.ease);
    return tween;
}

}  // namespace game
