/*
 * Gives boss actions their common groundwork. Init stores the boss, its player and its animator,
 * and the helpers look these up afresh on each call, so turning and striking do nothing once the
 * boss is gone. The level's markers are found by tag, and a missing one gives null and a logged
 * warning.
 */
#include "game/bosses/IBossAction.h"

#include "game/bosses/CircleFillIndicator.h"
#include "game/combat/Body.h"
#include "host/animation/Animator.h"
#include "host/camera/CameraShaker.h"
#include "host/core/World.h"
#include "host/math/Quaternion.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace game {

namespace {
constexpr float kTurnBlend = 0.0125f;
}  // namespace

void IBossAction::Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
                       const ActionPoints* /*actionPoints*/) {
    _actor = actor;
    _player = player;
    _animator = animator;
}

void IBossAction::TurnToPlayer(host::Vector3& lookDirection) const {
    host::GameObject* actor = _actor.Get();
    host::GameObject* player = _player.Get();
    if (!actor || !player) return;
    host::Transform& self = actor->GetTransform();
    const host::Vector3 way = player->GetTransform().Position() - self.Position();
    // Closer than 1e-6 units (1e-12 squared) there is no usable direction to normalize, so both
    // lookDirection and the rotation stay as they were.
    if (way.SqrMagnitude() < 1e-12f) return;
    lookDirection = way.Normalized();
    // Only the yaw is used, so a player standing higher or lower does not tilt the boss;
    // lookDirection itself keeps its vertical part.
    const float y = host::Quaternion::LookRotation(lookDirection).EulerAngles().y;
    // Each call covers about 1.25 % of the angle left: 80 degrees off becomes roughly 79, so the
    // turn slows as it closes in.
    self.SetRotation(host::Quaternion::Lerp(self.Rotation(), host::Quaternion::Euler(0, y, 0), kTurnBlend));
}

void IBossAction::AreaStrike(float radius, host::LayerMask layer, int damage, DangerType cause) const {
    host::GameObject* actor = _actor.Get();
    if (!actor) return;
    const host::Vector3 at = actor->GetTransform().Position();
    for (host::Collider* hit : GetWorld().Get<host::Physics>().OverlapSphere(at, radius, layer)) {
        if (Body* body = hit->GetComponent<Body>()) body->TakeDamage(damage, cause, 2, 2);
    }
}

void IBossAction::LandingShake() {
    if (host::CameraShaker* shaker = host::CameraShaker::Instance()) shaker->ShakeOnce(4, 4, 0.1f, 1);
}

CircleFillIndicator* IBossAction::FindCircle() {
    host::GameObject* marker = GetWorld().FindWithTag("RadialIndicator");
    CircleFillIndicator* circle = marker ? marker->GetComponent<CircleFillIndicator>() : nullptr;
    if (!circle) {
        GetWorld().GetLog().LogWarningOnce(
            "no CircleFillIndicator tagged \"RadialIndicator\" in the level: bosses strike without a warning circle");
    }
    return circle;
}

host::Transform* IBossAction::FindCracks() {
    host::GameObject* marker = GetWorld().FindWithTag("RadialCracks");
    if (!marker) {
        GetWorld().GetLog().LogWarningOnce("no object tagged \"RadialCracks\" in the level: bosses land without cracks");
        return nullptr;
    }
    return &marker->GetTransform();
}

host::Transform* IBossAction::PointAt(const ActionPoints* points, int index) {
    // The index -1 ends here as null, and so does one past the end: with 3 points, 0 to 2 are
    // valid.
    if (!points || index < 0 || static_cast<std::size_t>(index) >= points->size()) return nullptr;
    return (*points)[static_cast<std::size_t>(index)].Get();
}

}  // namespace game
