/*
 * Runs the hold, throw and rearm cycle for attacks that throw a held projectile. Init spawns one
 * at the mount point; Release lets it go and schedules InitNull, which runs Init again.
 * SetDefaultPoint must come before Init, which otherwise leaves the hand empty. Release hands back
 * the rigid body without giving it any speed.
 */
#include "game/enemies/HandThrowAttack.h"

#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/math/Quaternion.h"
#include "host/physics/Rigidbody.h"
#include "host/tween/Tween.h"

namespace game {

namespace {
constexpr float kTurnTime = 0.3f;
constexpr float kRearm = 0.5f;
}  // namespace

void HandThrowAttack::Describe(host::TypeBuilder& t) { t.Operation("InitNull", &HandThrowAttack::InitNull); }

void HandThrowAttack::Init(host::NavMeshAgent* /*agent*/) {
    host::Transform* point = _defaultPoint.Get();
    if (!point) return;
    host::GameObject* made = host::Instantiate(GetWorld(), Projectile(), point->Position(), point->Rotation());
    if (!made) return;
    made->GetTransform().SetParent(point, true);
    // Kinematic, so physics does not pull it away from the point while it is held.
    if (auto* body = made->GetComponent<host::Rigidbody>()) body->SetKinematic(true);
    _inHand = made;
}

host::Vector3 HandThrowAttack::Aim(const host::Transform& target) const {
    const host::Vector3 from = _defaultPoint ? _defaultPoint->Position() : GetTransform().Position();
    return (target.Position() + host::Vector3::Up() - from).Normalized();
}

host::Rigidbody* HandThrowAttack::Release(host::Vector3 aim) {
    host::GameObject* thrown = _inHand.Get();
    _inHand = nullptr;
    // Scheduled even with an empty hand, so a spawn that failed gets another try 0.5 s later.
    Invoke("InitNull", kRearm);
    if (!thrown) return nullptr;
    host::Transform& t = thrown->GetTransform();
    t.Detach();
    host::Tween::Rotate(t, host::Quaternion::LookRotation(aim), kTurnTime);
    host::Rigidbody* body = thrown->GetComponent<host::Rigidbody>();
    if (body) body->SetKinematic(false);
    return body;
}

}  // namespace game
