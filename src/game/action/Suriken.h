#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"
#include "host/tween/TweenHandle.h"

namespace game {

/// A thrown star: flies straight along its forward axis spinning, and the first thing on
/// `_targetLayer` it hits dies (its DieChecker, on it or a parent) with the star stuck in it.
/// A star that hits nothing flies on.
class Suriken : public host::Component {
    RW_COMPONENT(Suriken)
public:
    static void Describe(host::TypeBuilder& t);

    /// Ends the spin.
    void StopRotation() { _rotateTween.Kill(); }

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const host::Collision& collision) override;
    void OnDestroy() override { StopRotation(); }

private:
    host::Ref<host::Transform> _surikenModel;
    float _moveSpeed = 10;
    host::LayerMask _targetLayer;
    host::TweenHandle _rotateTween;
};

}  // namespace game
