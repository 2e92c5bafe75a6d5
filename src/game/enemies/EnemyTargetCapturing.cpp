/*
 * Watches one target and keeps a captured flag that flips on the fixed step, raising an event at
 * each flip. While the flag is down, a step tests for entry into range with a clear view; while it
 * is up, a step tests for the loss of either. InRadius answers from distance alone and leaves the
 * flag as it is.
 */
#include "game/enemies/EnemyTargetCapturing.h"

#include "game/core/ExtensionMethods.h"
#include "game/core/Log.h"
#include "game/core/Tools.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace game {

RW_REGISTER_COMPONENT(EnemyTargetCapturing);

void EnemyTargetCapturing::Describe(host::TypeBuilder& t) {
    t.Field("_captureDistance", &EnemyTargetCapturing::_captureDistance, "The attack range.", {0, 1e6});
    t.Field("_raycastMask", &EnemyTargetCapturing::_raycastMask, "Layers the view ray can hit.");
    t.Field("_targetMask", &EnemyTargetCapturing::_targetMask, "Layers that count as the target when the ray meets them.");
    t.Field("_blockByObstacles", &EnemyTargetCapturing::_blockByObstacles,
            "Capture needs a clear view, and losing the view loses the capture.");
}

bool EnemyTargetCapturing::InRadius() {
    host::GameObject* target = _target.Get();
    Log::_("ETC > Target", target);
    const bool in = target && ExtensionMethods::InDistance(GetTransform(), target->GetTransform().Position(), _captureDistance);
    Log::_({"ETC > InRadius", in});
    return in;
}

void EnemyTargetCapturing::FixedUpdate() {
    host::GameObject* target = _target.Get();
    if (!target) return;
    const host::Vector3 at = target->GetTransform().Position();
    if (!_isCaptured) {
        // Distance is tested first, so the physics queries are skipped while the target is too
        // far.
        if (ExtensionMethods::InDistance(GetTransform(), at, _captureDistance) &&
            (!_blockByObstacles || !HasObstacle(*target))) {
            // The flag changes before the event, so a handler that reads IsCaptured sees the new
            // state.
            _isCaptured = true;
            OnTargetCaptured.Raise();
        }
        return;
    }
    if ((_blockByObstacles && HasObstacle(*target)) || ExtensionMethods::OutDistance(GetTransform(), at, _captureDistance)) {
        _isCaptured = false;
        OnTargetLost.Raise();
    }
}

bool EnemyTargetCapturing::HasObstacle(const host::GameObject& target) {
    const host::Vector3 from = GetTransform().Position();
    // Taken between the two positions, not from the eye, so the ray runs parallel to that line,
    // one unit higher.
    const host::Vector3 direction = (target.GetTransform().Position() - from).Normalized();
    const host::Vector3 eye = from + host::Vector3::Up();
    host::Physics& physics = GetWorld().Get<host::Physics>();
    // An enemy pressed into the target sees it from inside its shape, which a ray never hits.
    if (!physics.OverlapSphere(eye, kInside, _targetMask).empty()) return false;
    host::RaycastHit hit;
    // Meeting nothing counts as blocked, so _raycastMask has to include the target's layers too.
    // With a capture distance of 10 the ray reaches 15.
    if (!physics.Raycast(eye, direction, 1.5f * _captureDistance, _raycastMask, hit)) return true;
    return !Tools::HasLayer(_targetMask, hit.collider->GetGameObject().Layer());
}

}  // namespace game
