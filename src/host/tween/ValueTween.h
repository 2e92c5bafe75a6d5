#pragma once

#include <functional>
#include <utility>

#include "host/tween/TweenCore.h"

namespace host::detail {

/// A tween of one value of type V (float, Vector2, Vector3 or Color) through a getter and a
/// setter. The getter is read only when the tween starts (or for From); each update writes
/// start + change × progress, where an incremental loop k adds k × change.
template <class V>
class ValueTween final : public TweenCore {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(V)>;

    ValueTween(Getter getter, Setter setter, V end, double length)
        : _get(std::move(getter)), _set(std::move(setter)), _end(end) {
        duration = length;
    }

    /// Starts from `value` instead of the value read when the tween starts.
    void FixStart(const V& value) {
        _start = value;
        _startFixed = true;
    }

    void Startup() override {
        if (!_reversed) {
            if (!_startFixed) _start = _get();
            if (relative) _end = _start + _end;
        }
        _change = _end - _start;
    }

    void Apply(float eased, int loop) override {
        const float k = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        _set(_start + _change * (eased + k));
    }

    void MakeFrom() override {
        const V current = _get();
        _start = relative ? current + _end : _end;
        _end = current;
        _reversed = true;
        _set(_start);
    }

private:
    Getter _get;
    Setter _set;
    V _start{};
    V _end{};
    V _change{};
    bool _startFixed = false;
    bool _reversed = false;
};

}  // namespace host::detail
