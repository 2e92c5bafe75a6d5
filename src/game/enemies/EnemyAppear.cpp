/*
 * Hides a zombie below the floor and later brings it up in a timed jump. Prepear finds the floor
 * point, stores it with its rotation, places the crack decal and sinks the zombie; Appear then
 * uses those stored values for the burst effect and the landing, so Prepear has to run first. The
 * navigation agent and collider come back on only at the end of the routine, just before
 * OnAppeared tells listeners that the zombie is ready.
 */
#include "game/enemies/EnemyAppear.h"

#include "game/core/ExtensionMethods.h"
#include "host/animation/Animator.h"
#include "host/camera/CameraShaker.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/ParticleSystem.h"
#include "host/physics/Physics.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/tween/Tween.h"

namespace game {

namespace {
constexpr float kRayStart = 5;
constexpr float kRayLength = 30;
constexpr float kCracksLift = 0.05f;
constexpr float kJumpTime = 0.5f;
constexpr float kJumpPower = 2;
}  // namespace

RW_REGISTER_COMPONENT(EnemyAppear);

void EnemyAppear::Describe(host::TypeBuilder& t) {
    t.Field("_groundLayer", &EnemyAppear::_groundLayer, "Layers that count as floor for the downward ray.");
    t.Field("_animator", &EnemyAppear::_animator, "The zombie's animation controller.");
    t.Field("_model", &EnemyAppear::_model, "The visible model, hidden while under the floor.");
    t.Field("_effect", &EnemyAppear::_effect, "Burst effect spawned at the floor point (a particle effect at its root).");
    t.Field("_cracks", &EnemyAppear::_cracks, "Floor-crack decal shown while the zombie waits.");
    t.Field("_effectColor", &EnemyAppear::_effectColor, "Start colour of the burst particles.");
    t.Field("_mainCollider", &EnemyAppear::_mainCollider, "The body collider, off while hidden.");
    t.Field("_agent", &EnemyAppear::_agent, "The navigation agent, off while hidden.");
    t.Field("_idleAnimationIndex", &EnemyAppear::_idleAnimationIndex, 0, "\"animation\" value after landing.");
    t.Field("_jumpAnimationIndex", &EnemyAppear::_jumpAnimationIndex, 4, "\"animation\" value during the jump.");
    t.Field("_delay", &EnemyAppear::_delay, 0.5f, "Seconds after landing before the zombie is released.", {0, 1e6});
    t.Field("Offset", &EnemyAppear::_offset, -3.0f, "Height of the hidden zombie relative to the floor point.");
}

void EnemyAppear::SetTarget(host::GameObject* target) {
    if (target) ExtensionMethods::SmoothYawToward(GetTransform(), target->GetTransform().Position(), 1);
}

// The model and agent are switched off before the zombie is moved, so it is not seen sinking.
void EnemyAppear::Prepear() {
    if (host::GameObject* model = _model.Get()) model->SetActive(false);
    if (host::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
    host::World& world = GetWorld();
    host::RaycastHit hit;
    // The ray starts above the zombie so that a floor level with its feet is still hit. From
    // height 0 it runs from 5 down to -25. On a miss the stored floor values stay as they were.
    if (world.Get<host::Physics>().Raycast(GetTransform().Position() + host::Vector3::Up() * kRayStart,
                                            host::Vector3::Down(), kRayLength,
                                            _groundLayer, hit)) {
        _floorPosition = hit.point;
        _floorRotation = host::Quaternion::LookRotation(hit.normal);
    }
    const float yaw = static_cast<float>(world.GetRandom().Range(0, 360));
    _cracksInstance = host::Instantiate(world, _cracks, _floorPosition + host::Vector3::Up() * kCracksLift,
                                        host::Quaternion::Euler(0, yaw, 0));
    // A negative _offset sinks the zombie: with the floor at height 2 and the default -3 it waits
    // at -1.
    GetTransform().SetPosition(_floorPosition + host::Vector3::Up() * _offset);
}

void EnemyAppear::Appear() { LaunchRoutine(_appear, AppearRoutine()); }

// With the default _delay the routine takes about one second: three frames, 0.5 seconds of jump
// and 0.5 seconds on the ground. References are fetched again after each wait because their
// objects may be gone by then.
host::Routine EnemyAppear::AppearRoutine() {
    if (host::Collider* collider = _mainCollider.Get()) collider->SetEnabled(false);
    if (host::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
    host::Animator* animator = _animator.Get();
    // Remembered before the jump changes it, and written back once the zombie is released.
    const float speed = animator ? animator->Speed() : 1;
    if (host::GameObject* model = _model.Get()) model->SetActive(true);
    host::World& world = GetWorld();
    host::GameObject* effect = host::Instantiate(world, _effect, _floorPosition, _floorRotation);
    // Held as a reference, not a plain pointer, because the effect may be destroyed during the
    // frames that follow.
    const host::Ref<host::ParticleSystem> particles(effect ? effect->GetComponent<host::ParticleSystem>() : nullptr);
    if (host::GameObject* cracks = _cracksInstance.Get()) world.Destroy(*cracks);
    co_await host::NextFrame();
    co_await host::NextFrame();
    if (host::ParticleSystem* p = particles.Get()) p->SetStartColor(_effectColor);
    co_await host::NextFrame();

    if (host::Animator* a = _animator.Get()) {
        // Gives speed 2 for a jump of 0.5 seconds, so an animation one second long fits the jump
        // exactly.
        a->SetSpeed(1 / kJumpTime);
        a->SetInteger("animation", _jumpAnimationIndex);
    }
    // The tween runs by itself; the wait below uses the same duration, so the shake and the idle
    // animation coincide with the landing.
    host::Tween::Jump(GetTransform(), _floorPosition, kJumpPower, 1, kJumpTime).SetEase(host::Ease::InSine);
    co_await host::WaitForSeconds(kJumpTime);

    if (host::CameraShaker* shaker = host::CameraShaker::Instance()) shaker->ShakeOnce(2, 2, 0.1f, 1);
    if (host::Animator* a = _animator.Get()) a->SetInteger("animation", _idleAnimationIndex);
    co_await host::WaitForSeconds(_delay);

    if (host::Animator* a = _animator.Get()) a->SetSpeed(speed);
    if (host::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
    if (host::Collider* collider = _mainCollider.Get()) collider->SetEnabled(true);
    // Raised last, so that listeners find the agent and collider already enabled.
    OnAppeared.Raise();
}

}  // namespace game
