#pragma once

#include "host/core/EnumInfo.h"

namespace host {

/// Easing curves: each maps the normalised time of a tween, 0 to 1, onto its normalised
/// progress (0 at the start, 1 at the end; the back curves overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

RW_ENUM(Ease, {"Linear", Ease::Linear}, {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack})

/// Evaluates the curves of Ease.
struct Easing {
    /// What a tween eases with unless told otherwise: out-quad, a quick start that settles softly.
    /// Sequences run their own timeline linearly.
    static constexpr Ease kDefault = Ease::OutQuad;
    /// The overshoot of the back curves (about 10% past the end for OutBack).
    static constexpr float kBackOvershoot = 1.70158f;

    /// The progress of `ease` at normalised time `t`; exact at 0 and 1.
    static float Evaluate(Ease ease, float t);
};

}  // namespace host
