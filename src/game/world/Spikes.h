#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/tween/Ease.h"
#include "host/tween/Tween.h"

namespace game {

class Body;

/// Floor spikes that rise and lower on a cycle of delayed calls: wait `_appearDelay`, rise over
/// `_appearDuration`, stay up `_hideDelay`, lower over `_hideDuration`, and again. While they are
/// up (from the start of the rise to the start of the lowering) the body standing in them loses
/// 1 hit point at once and one more every `_attackDelay`. One body is tracked: the last to enter.
class Spikes : public host::Component {
    RW_COMPONENT(Spikes)
public:
    static void Describe(host::TypeBuilder& t);

    void Activate();
    void Deactivate();
    void Reload() { _canAttack = true; }

    bool Activated() const { return _activated; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(host::Collider& other) override;
    void OnTriggerExit(host::Collider& other) override;

private:
    void MoveSpikes(float height, float duration, host::Ease ease);

    host::LayerMask _playerLayer;
    host::Ref<host::GameObject> _spikes;
    float _appearOffsetY = 1;
    float _appearDelay = 1;
    float _appearDuration = 0.2f;
    float _hideDelay = 1;
    float _hideDuration = 0.2f;
    float _attackDelay = 0.5f;
    host::Ease _appearEase = host::Ease::OutBack;
    host::Ease _hideEase = host::Ease::InSine;

    bool _activated = false;
    bool _canAttack = true;
    host::Ref<Body> _playerBody;
    host::Tween _appearTween;
};

}  // namespace game
