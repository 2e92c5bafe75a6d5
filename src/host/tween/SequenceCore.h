#pragma once

#include <functional>
#include <vector>

#include "host/tween/TweenCore.h"

namespace host::detail {

/// A timeline of tweens and callbacks. Each held tween occupies [start, start + its span]; moving
/// the playhead puts every tween whose room the move touched at its own time, in timeline order
/// going forward and in reverse order going back, then fires the callbacks passed over. A held
/// tween therefore reads its start value only when the playhead first reaches it.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    bool IsSequence() const override { return true; }
    void Evaluate(double position) override;
    void Rewound() override;

    /// False when `child` cannot join (started, held elsewhere, killed, this sequence or one that
    /// holds it).
    bool CanHold(const TweenCore& child) const;
    void Insert(double time, TweenCore& child);
    /// At the end of the timeline.
    void Append(TweenCore& child) { Insert(duration, child); }
    /// Alongside the tween placed last (by Append, Join or Insert).
    void Join(TweenCore& child) { Insert(_lastInsert, child); }
    void AppendInterval(double seconds) { duration += seconds < 0 ? 0 : seconds; }
    void InsertCallback(double time, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(duration, std::move(callback)); }
    void PrependInterval(double seconds);

    std::vector<TweenCore*> Children() const;

private:
    struct Item {
        TweenCore* tween;
        double start;
    };
    struct Cue {
        double time;
        std::function<void()> callback;
    };

    void MoveTo(double target);
    void SweepForward(double from, double to, bool inclusive);
    void SweepBackward(double from, double to);
    void Rewind();
    bool Forward(int pass) const { return loopType != LoopType::Yoyo || (pass & 1) == 0; }
    void Fire(const Cue& cue);

    std::vector<Item> _items;
    std::vector<Cue> _cues;
    double _lastInsert = 0;
    int _pass = -1;
    double _pos = 0;
    bool _fresh = true;
};

}  // namespace host::detail
