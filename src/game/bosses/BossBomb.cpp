/*
 * Drives a bomb from launch to removal. While it flies, Update keeps a separate shadow object on
 * the ground below and watches for a fall out of the level. A collision decides the end: anything
 * that is not floor sets off the blast, while floor starts a routine that spawns copies of this
 * bomb over time. All endings go through Remove, which sets `_gone` so that later updates and
 * contacts are ignored.
 */
#include "game/bosses/BossBomb.h"

#include "game/combat/Body.h"
#include "game/core/Tools.h"
#include "host/camera/CameraShaker.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/physics/Collider.h"
#include "host/physics/Collision.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"

namespace game {

namespace {
constexpr float kShadowLift = 0.01f;
constexpr float kShadowGrowth = 1.5f;
constexpr float kShadowMin = 0.1f;
constexpr float kShadowMax = 20;
constexpr float kScatter = 10;
constexpr float kSplitDrop = 1;
constexpr float kSplitInterval = 0.2f;
}  // namespace

RW_REGISTER_COMPONENT(BossBomb);

void BossBomb::Describe(host::TypeBuilder& t) {
    t.Field("DangerType", &BossBomb::_dangerType, "Recorded as the cause on the bodies the blast hurts.");
    t.Field("_floorLayer", &BossBomb::_floorLayer, "Layers it lands on (and splits on) without exploding.");
    t.Field("_groudLayer", &BossBomb::_groudLayer, "Layers its shadow is cast on.");
    t.Field("_playerLayer", &BossBomb::_playerLayer, "Layers whose bodies the blast hurts.");
    t.Field("_radius", &BossBomb::_radius, "Blast radius.", {0, 1e6});
    t.Field("_effect", &BossBomb::_effect, "Explosion effect.").Required();
    t.Field("_shadow", &BossBomb::_shadow, "Ground shadow; none casts no shadow.");
}

void BossBomb::Normalize() {
    if (host::Rigidbody* body = GetComponent<host::Rigidbody>()) body->SetKinematic(false);
}

void BossBomb::Start() {
    const host::Transform& self = GetTransform();
    // The reference height for both the fall-out limit and the shadow's growth; a split bomb takes
    // its own when it starts.
    _startY = self.Position().y;
    if (_shadow) {
        _shadowInstance = host::Instantiate(GetWorld(), _shadow, self.Position(), host::Quaternion::Identity());
    }
}

void BossBomb::Update() {
    if (_gone) return;
    // Started at height 5, a bomb is removed once it is below -95.
    if (GetTransform().Position().y < _startY - FallOutDepth) {
        Remove();
        return;
    }
    PlaceShadow();
}

void BossBomb::PlaceShadow() {
    host::GameObject* shadow = _shadowInstance.Get();
    if (!shadow) return;
    const host::Vector3 at = GetTransform().Position();
    host::RaycastHit hit;
    // When the ray finds no ground, the shadow keeps its last place and `_targetY` its last
    // height.
    if (GetWorld().Get<host::Physics>().Raycast(at, host::Vector3::Down(), hit, _groudLayer)) {
        shadow->GetTransform().SetPosition(hit.point + host::Vector3::Up() * kShadowLift);
        _targetY = hit.point.y;
    }
    // InverseLerp of equal ends reads 0: a bomb launched from the ground keeps the small shadow.
    const float fall = host::Mathf::Clamp01(host::Mathf::InverseLerp(_startY, _targetY, at.y));
    // Launched at 10 over ground at 0, a bomb at height 4 has fallen 0.6 of the way, so the scale
    // is 0.9; it reaches 1.5 at the ground. At or above the launch height the minimum of 0.1
    // applies.
    const float s = host::Mathf::Clamp(kShadowGrowth * fall, kShadowMin, kShadowMax);
    shadow->GetTransform().SetLocalScale({s, s, s});
}

void BossBomb::OnCollisionEnter(const host::Collision& collision) {
    if (_gone || !collision.gameObject) return;
    // Tested before the split flag, so a bomb that is already splitting still explodes on a
    // non-floor contact.
    if (!Tools::HasLayer(_floorLayer, collision.gameObject->Layer())) {
        Explode();
    } else if (_canSeparate) {
        LaunchRoutine(_separating, Separate());
    }
}

host::Routine BossBomb::Separate() {
    // Holds the bomb where it landed while the copies come out, 20 turns of 0.2 s or about 4 s.
    if (host::Rigidbody* body = GetComponent<host::Rigidbody>()) body->SetKinematic(true);
    // Further floor contacts during that time must not start a second split.
    NotSeparatable();
    host::World& world = GetWorld();
    for (int i = 0; i < SplitCount; ++i) {
        // The count includes this bomb. A turn skipped at the cap still waits, so a later one can
        // find room once other bombs have gone.
        if (static_cast<int>(world.AllOfType<BossBomb>().size()) < MaxLiveBombs) {
            const host::Vector3 at = GetTransform().Position();
            // A point of (0.5, -0.2) puts the copy 5 units along x, -2 along z and 1 unit lower.
            const host::Vector2 p = world.GetRandom().InsideUnitCircle();
            host::GameObject& clone = host::Instantiate(
                GetGameObject(), {at.x + kScatter * p.x, at.y - kSplitDrop, at.z + kScatter * p.y},
                host::Quaternion::Identity());
            if (BossBomb* bomb = clone.GetComponent<BossBomb>()) {
                // The copy is made from a body that is kinematic at this moment, so it has to be
                // released or it would hang in the air.
                bomb->Normalize();
                // Passes on the damage this bomb was fired with; otherwise the copy would have the
                // default of 2.
                bomb->Fire(_damage);
            }
        }
        co_await host::WaitForSeconds(kSplitInterval);
    }
    Remove();
}

void BossBomb::Explode() {
    if (host::CameraShaker* shaker = host::CameraShaker::Instance()) shaker->ShakeOnce(1.5f, 1.5f, 0.05f, 1);
    host::World& world = GetWorld();
    const host::Vector3 at = GetTransform().Position();
    for (host::Collider* hit : world.Get<host::Physics>().OverlapSphere(at, _radius, _playerLayer)) {
        // Colliders without a Body on their own object are passed over.
        if (Body* body = hit->GetComponent<Body>()) body->TakeDamage(_damage, _dangerType, 2, 2);
    }
    host::Instantiate(world, _effect, at, host::Quaternion::Identity());
    // Ends a split still under way, so a bomb that has blown up releases no more copies.
    _separating.Stop();
    Remove();
}

void BossBomb::Remove() {
    _gone = true;
    host::World& world = GetWorld();
    // The shadow was instantiated as an object of its own, so destroying the bomb alone would
    // leave it on the ground.
    if (host::GameObject* shadow = _shadowInstance.Get()) world.Destroy(*shadow);
    world.Destroy(GetGameObject());
}

}  // namespace game
