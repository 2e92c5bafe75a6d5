#pragma once

#include "host/math/Vector3.h"
#include "host/tween/TweenCore.h"

namespace host {
class Transform;
}

namespace host::detail {

/// Carries a transform along the straight line to its end while adding `jumps` parabolic hops
/// of height `power`; the ease shapes the progress along both.
class JumpTween final : public TweenCore {
public:
    JumpTween(Transform& target, bool local, Vector3 end, float power, int jumps, double length);

    void Startup() override;
    void Apply(float eased, int loop) override;

private:
    Transform* _transform;
    bool _local;
    Vector3 _start;
    Vector3 _end;
    float _power;
    int _jumps;
};

}  // namespace host::detail
