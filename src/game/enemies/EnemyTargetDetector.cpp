/*
 * Finds a first target for a zombie and then hands over control. Init, run from Awake or Start,
 * launches a routine that repeats Search until a candidate turns up, then turns the zombie, passes
 * the target to the controller, starts the wake-up for its type and destroys this component.
 * Meanwhile FixedUpdate drives the patrol of a Move zombie; the two share _finded, which ends the
 * patrol.
 */
#include "game/enemies/EnemyTargetDetector.h"

#include "game/enemies/EnemyAppear.h"
#include "game/enemies/EnemyController.h"
#include "host/animation/Animator.h"
#include "host/core/World.h"
#include "host/math/Quaternion.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/tween/Tween.h"

namespace game {

namespace {
constexpr float kTurnTime = 0.2f;
// Square of 0.3 units, to compare with a squared distance.
constexpr float kPatrolReachSqr = 0.09f;
// Starting value for the nearest distance, so a candidate 10000 units away or farther is not
// picked.
constexpr float kNoCandidate = 10000;
}  // namespace

RW_REGISTER_COMPONENT(EnemyTargetDetector);

void EnemyTargetDetector::Describe(host::TypeBuilder& t) {
    t.Field("_agent", &EnemyTargetDetector::_agent, "The zombie's navigation agent (patrol and stop).");
    t.Field("_animator", &EnemyTargetDetector::_animator, "The zombie's animation controller.");
    t.Field("_enemyController", &EnemyTargetDetector::_enemyController, "Receives the target and the wake-up.")
        .Required();
    t.Field("_enemyAppear", &EnemyTargetDetector::_enemyAppear, "The burst out of the floor (type Appear).");
    t.Field("_layer", &EnemyTargetDetector::_layer, "Layers of possible targets (their trigger colliders).");
    t.Field("_obstacleLayer", &EnemyTargetDetector::_obstacleLayer, "Layers that block the view.");
    t.Field("_searchRadius", &EnemyTargetDetector::_searchRadius, 0.1f, "Radius of the search sphere.", {0, 1e6});
    t.Field("_searchDelay", &EnemyTargetDetector::_searchDelay, 0.1f, "Seconds between two searches.", {0, 1e6});
    t.Field("_type", &EnemyTargetDetector::_type, "How the zombie waits and wakes.");
    t.Field("_movePosition_1", &EnemyTargetDetector::_movePosition_1, "First patrol point (type Move).");
    t.Field("_movePosition_2", &EnemyTargetDetector::_movePosition_2, "Second patrol point (type Move).");
    t.Field("_collider", &EnemyTargetDetector::_collider, "A collider kept off until the target is found; optional.");
    t.Field("_blockRaycastByObstacles", &EnemyTargetDetector::_blockRaycastByObstacles,
            "Candidates hidden behind obstacles are ignored.");
    t.Field("_initOnStart", &EnemyTargetDetector::_initOnStart,
            "Start on the first frame instead of on creation (a placed zombie whose floor must be in first).");
}

void EnemyTargetDetector::Awake() {
    if (!_initOnStart) Init();
}

void EnemyTargetDetector::Start() {
    if (_initOnStart) Init();
}

void EnemyTargetDetector::Init() {
    if (_type == DetectorType::Appear) {
        if (host::Collider* collider = _collider.Get()) collider->SetEnabled(false);
        _enemyAppear->Prepear();
        // Search doubles this to raise its view ray: an Offset() of -1.5 starts the ray 3 units
        // up. Other types keep 0 and look from their own position.
        _offset = -_enemyAppear->Offset();
    }
    LaunchRoutine(_Searcher, Searcher());
    if (_type == DetectorType::Move) {
        _targetPosition = _movePosition_1;
        _animator->SetInteger("animation", 1);
    }
}

host::GameObject* EnemyTargetDetector::Search() {
    host::Physics& physics = GetWorld().Get<host::Physics>();
    const host::Vector3 at = GetTransform().Position();
    host::Vector3 center = at;
    // The sphere ignores the zombie's height, but the distances and the view ray below still use
    // its real position.
    center.y = 0;
    host::GameObject* candidate = nullptr;
    float best = kNoCandidate;
    for (host::Collider* collider : physics.OverlapSphere(center, _searchRadius, _layer)) {
        if (!collider->IsTrigger()) continue;
        host::GameObject& other = collider->GetGameObject();
        const host::Vector3 to = other.GetTransform().Position() - at;
        const float d = to.Magnitude();
        if (_blockRaycastByObstacles) {
            host::RaycastHit hit;
            // The ray runs parallel to the line to the candidate and has the same length, so
            // obstacles beyond the candidate do not count.
            if (physics.Raycast(at + host::Vector3::Up() * (2 * _offset), to.Normalized(), d,
                                _obstacleLayer, hit)) {
                continue;
            }
        }
        // Strict, so of two equally near candidates the first one returned stays.
        if (d < best) {
            candidate = &other;
            best = d;
        }
    }
    return candidate;
}

host::Routine EnemyTargetDetector::Searcher() {
    host::GameObject* found = nullptr;
    while (!(found = Search())) {
        co_await host::WaitForSeconds(_searchDelay);
    }
    // Held as a Ref because the object may be destroyed during the wait below.
    const host::Ref<host::GameObject> candidate(found);
    if (_type == DetectorType::Move) {
        // Set before the stop: otherwise the next FixedUpdate would send the agent back to its
        // patrol point.
        _finded = true;
        _agent->SetDestination(GetTransform().Position());
        _animator->SetInteger("animation", 0);
    }
    const host::Vector3 look = found->GetTransform().Position() - GetTransform().Position();
    // A candidate at the same position gives no direction to look in, so the turn is skipped,
    // though the wait is not.
    if (look.SqrMagnitude() > 1e-12f) {
        host::Tween::Rotate(GetTransform(), host::Quaternion::LookRotation(look), kTurnTime).SetEase(host::Ease::OutSine);
    }
    co_await host::WaitForSeconds(kTurnTime);

    // A candidate destroyed during the turn is still handed over: the controller then has none.
    _enemyController->SetTarget(candidate.Get());
    if (_type == DetectorType::Appear) {
        _enemyAppear->Appear();
    } else {
        // The Appear branch leaves the collider as Init set it, off; the other types switch it on
        // here.
        if (host::Collider* collider = _collider.Get()) collider->SetEnabled(true);
        if (_type == DetectorType::Wait) {
            _enemyController->WithoutAppear();
        } else {
            _enemyController->OnAppearedHandler();
        }
    }
    _finded = true;
    GetWorld().Destroy(*this);
}

void EnemyTargetDetector::FixedUpdate() {
    if (_finded || _type != DetectorType::Move) return;
    _agent->SetDestination(_targetPosition);
    // Height counts in this distance. At 0.25 units the square is 0.0625, below 0.09, so the goal
    // switches and the agent gets the new one on the next step.
    if ((GetTransform().Position() - _targetPosition).SqrMagnitude() < kPatrolReachSqr) {
        _targetPosition = _targetPosition == _movePosition_1 ? _movePosition_2 : _movePosition_1;
    }
}

}  // namespace game
