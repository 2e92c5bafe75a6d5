#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/Event.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"

namespace game {

/// The attack-range watch: every fixed step while on, it raises OnTargetCaptured when the target
/// comes strictly within the capture distance (in clear view, when obstacles block) and
/// OnTargetLost when it goes strictly beyond it or out of view. Exactly at the distance nothing
/// changes. While off it raises nothing and keeps its state.
class EnemyTargetCapturing : public host::Component {
    RW_COMPONENT(EnemyTargetCapturing)
public:
    host::Event<> OnTargetCaptured;
    host::Event<> OnTargetLost;

    static void Describe(host::TypeBuilder& t);

    /// Whether the target is strictly within the capture distance; false without a target.
    bool InRadius();
    void ChangeRadius(float radius) { _captureDistance = radius; }
    void SetTarget(host::GameObject* target) { _target = target; }
    /// Forgets the capture without raising anything.
    void RefreshCapture() { _isCaptured = false; }

    bool IsCaptured() const { return _isCaptured; }
    float CaptureDistance() const { return _captureDistance; }

protected:
    void FixedUpdate() override;

private:
    /// The view ray from 1 unit above the enemy toward the target, 1.5 × the capture distance long,
    /// is clear only when the first thing it meets is on the target layers, or when it starts
    /// inside something on the target layers.
    bool HasObstacle(const host::GameObject& target);

    static constexpr float kInside = 0.01f;  // radius of the probe for a ray start inside the target

    float _captureDistance = 0;
    host::LayerMask _raycastMask;
    host::LayerMask _targetMask;
    bool _blockByObstacles = false;
    host::Ref<host::GameObject> _target;
    bool _isCaptured = false;
};

}  // namespace game
