#pragma once

#include <vector>

#include "host/core/Component.h"
#include "host/core/TypeInfo.h"
#include "host/math/Vector3.h"
#include "host/tween/Ease.h"
#include "host/tween/Sequence.h"
#include "host/tween/Tween.h"
#include "host/tween/TweenManager.h"

namespace game {

enum class TweenAnimationType : int { Move = 0, Rotate = 1, Scale = 2 };
RW_ENUM(TweenAnimationType, {"Move", TweenAnimationType::Move}, {"Rotate", TweenAnimationType::Rotate},
        {"Scale", TweenAnimationType::Scale})

enum class TweenSequenceType : int { Append = 0, Join = 1 };
RW_ENUM(TweenSequenceType, {"Append", TweenSequenceType::Append}, {"Join", TweenSequenceType::Join})

enum class TweenLocationType : int { Local = 0, World = 1 };
RW_ENUM(TweenLocationType, {"Local", TweenLocationType::Local}, {"World", TweenLocationType::World})

/// One step of an authored animation: move, turn or scale to `value` (or by it, with `additive`).
struct TweenData {
    RW_STRUCT(TweenData)
    TweenAnimationType type = TweenAnimationType::Move;
    TweenSequenceType sequenceType = TweenSequenceType::Append;
    host::Vector3 value;
    float duration = 1;
    host::Ease ease = host::Easing::kDefault;
    host::RotateMode rotateMode = host::RotateMode::Fast;
    bool additive = false;

    static void Describe(host::TypeBuilder& t);
};

/// Plays an authored animation of its own object: one entry as a single tween (which loops
/// `loopCount` times even with `isLooped` off), several as a sequence whose entries run after
/// the previous one (Append) or with it (Join). Starting values are read when it is built.
class TweenAnimation : public host::Component {
    RW_COMPONENT(TweenAnimation)
public:
    static void Describe(host::TypeBuilder& t);

    void Animate();
    /// The running animation: the sequence, or the single tween.
    host::TweenHandle Running() const;

protected:
    void Start() override;

private:
    host::Tween Build(const TweenData& data);

    bool animateOnStart = true;
    host::TweenUpdate updateType = host::TweenUpdate::Normal;
    TweenLocationType locationType = TweenLocationType::Local;
    bool isLooped = false;
    int loopCount = 1;
    host::LoopType loopType = host::LoopType::Restart;
    std::vector<TweenData> tweenDatas;

    host::Sequence sequence;
    host::Tween _single;
};

}  // namespace game
