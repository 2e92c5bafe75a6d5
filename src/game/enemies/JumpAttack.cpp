/*
 * Runs a timed leap as a routine: crouch, flight, landing damage, recovery. Init has to come
 * first, since it creates the warning disc that the leaps reuse and stores the agent. The agent is
 * off from take-off until the recovery ends, so it does not pull against the tweens that move the
 * zombie.
 */
#include "game/enemies/JumpAttack.h"

#include "game/bosses/AttackRadiusEffect.h"
#include "game/combat/Body.h"
#include "host/camera/CameraShaker.h"
#include "host/content/Instantiate.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/tween/Tween.h"

namespace game {

namespace {
constexpr float kCrouch = 0.25f;
// A target 10 units away gives a landing spot 9 units away, 1 short of it.
constexpr float kLandingShare = 0.9f;
constexpr float kDiscLift = 0.05f;
constexpr float kTurnTime = 0.2f;
constexpr float kRecovery = 1;
}  // namespace

RW_REGISTER_COMPONENT(JumpAttack);

void JumpAttack::Describe(host::TypeBuilder& t) {
    t.Field("DangerType", &JumpAttack::_dangerType, "Recorded as the cause on the bodies it hits.");
    t.Field("_zoneEffectTemplate", &JumpAttack::_zoneEffectTemplate, "Warning disc (an AttackRadiusEffect).")
        .Required()
        .Carrying<AttackRadiusEffect>();
    t.Field("_playerLayer", &JumpAttack::_playerLayer, "Layers whose colliders' bodies the landing hurts.");
    t.Field("_damage", &JumpAttack::_damage, "Hit points per collider hit.", {0, 1e9});
    t.Field("_attackDelay", &JumpAttack::_attackDelay, "Seconds of the leap plus the 0.25 s crouch.", {0.25, 1e6});
    t.Field("_attackRadius", &JumpAttack::_attackRadius, "Damage radius around the landing spot.", {0, 1e6});
    t.Field("_effect", &JumpAttack::_effect, "Landing effect.");
}

void JumpAttack::Init(host::NavMeshAgent* agent) {
    if (host::GameObject* zone = host::Instantiate(GetWorld(), _zoneEffectTemplate, &GetTransform())) {
        _zoneEffectInstance = zone->GetComponent<AttackRadiusEffect>();
    }
    _agent = agent;
}

void JumpAttack::Attack(Body* target, host::Transform& actor) {
    if (!target) return;
    LaunchRoutine(_leap, Leap(&target->GetTransform(), &actor));
}

// Both are passed as Refs because either object may be destroyed during the waits.
host::Routine JumpAttack::Leap(host::Ref<host::Transform> target, host::Ref<host::Transform> actor) {
    co_await host::WaitForSeconds(kCrouch);
    if (!actor || !target) co_return;
    if (host::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
    host::Transform& self = *actor;
    const host::Vector3 from = self.Position();
    // Read after the crouch, so steps the target takes during it still shift the landing spot;
    // later ones do not.
    const host::Vector3 landing = host::Vector3::Lerp(from, target->Position(), kLandingShare);
    // An _attackDelay of 1 gives 0.75 s in the air; the field's minimum of 0.25 gives 0.
    const float flight = _attackDelay - kCrouch;
    if (AttackRadiusEffect* zone = _zoneEffectInstance.Get()) {
        zone->Invoke(landing + host::Vector3::Up() * kDiscLift, _attackRadius + 1, flight);
    }
    const host::Vector3 way = landing - from;
    // Yaw measured from +Z toward +X: a way of (1, 0, 0) gives 90 degrees and (0, 0, -1) gives
    // 180.
    _lookAngleY = host::Mathf::Atan2(way.x, way.z) * host::Mathf::Rad2Deg;
    host::Tween::Rotate(self, host::Vector3(0, _lookAngleY, 0), kTurnTime).SetEase(host::Ease::OutSine);
    host::Tween::Move(self, landing, flight).SetEase(host::Ease::InOutSine);
    co_await host::WaitForSeconds(flight);

    // The target is not checked again: the leap lands even if it was destroyed in flight.
    if (!actor) co_return;
    if (host::CameraShaker* shaker = host::CameraShaker::Instance()) shaker->ShakeOnce(3, 2, 0.1f, 1);
    host::World& world = GetWorld();
    const host::Vector3 at = actor->Position();
    host::Instantiate(world, _effect, at, host::Quaternion::Identity());
    for (host::Collider* hit : world.Get<host::Physics>().OverlapSphere(at, _attackRadius, _playerLayer)) {
        if (Body* body = hit->GetComponent<Body>()) body->TakeDamage(_damage, _dangerType, 2, 2);
    }
    co_await host::WaitForSeconds(kRecovery);
    // With an _attackDelay of 1 this comes 0.25 + 0.75 + 1 = 2 s after the attack began.
    if (host::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
}

}  // namespace game
