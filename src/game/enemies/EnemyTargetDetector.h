#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/TypeInfo.h"
#include "host/math/Vector3.h"

namespace host {
class Animator;
class Collider;
class NavMeshAgent;
}  // namespace host

namespace game {

class EnemyAppear;
class EnemyController;

/// A zombie's first sight of the player: polls a sphere at world height 0 around the zombie until
/// it finds the nearest target it can see, turns toward it, hands it to the controller, wakes the
/// zombie as its type says, and removes itself. A `Move` zombie patrols between two points until
/// then.
class EnemyTargetDetector : public host::Component {
    RW_COMPONENT(EnemyTargetDetector)
public:
    /// Authored as "EnemyTargetDetector.Type" (Type() names the component's type record).
    /// Appear: bursts out of the floor; Move: patrols, then chases; Stand: turns, then chases;
    /// Wait: turns and waits until the target enters its capture distance.
    enum class DetectorType : int { Appear = 0, Move = 1, Stand = 2, Wait = 3 };
    RW_MEMBER_ENUM(DetectorType, "EnemyTargetDetector.Type", {"Appear", DetectorType::Appear}, {"Move", DetectorType::Move},
                   {"Stand", DetectorType::Stand}, {"Wait", DetectorType::Wait})

    static void Describe(host::TypeBuilder& t);

    void ChangeRadius(float radius) { _searchRadius = radius; }
    float SearchRadius() const { return _searchRadius; }

    bool Finded() const { return _finded; }
    host::Vector3 PatrolGoal() const { return _targetPosition; }

protected:
    void Awake() override;
    void Start() override;
    /// The patrol of a `Move` zombie that has not found its target.
    void FixedUpdate() override;

private:
    void Init();
    host::Routine Searcher();
    /// The nearest visible trigger collider's object on the target layers, or nullptr.
    host::GameObject* Search();

    host::Ref<host::NavMeshAgent> _agent;
    host::Ref<host::Animator> _animator;
    host::Ref<EnemyController> _enemyController;
    host::Ref<EnemyAppear> _enemyAppear;
    host::LayerMask _layer;
    host::LayerMask _obstacleLayer;
    float _searchRadius = 0.1f;
    float _searchDelay = 0.1f;
    DetectorType _type = DetectorType::Stand;
    host::Vector3 _movePosition_1;
    host::Vector3 _movePosition_2;
    host::Ref<host::Collider> _collider;
    bool _blockRaycastByObstacles = false;
    bool _initOnStart = false;

    host::Vector3 _targetPosition;
    host::RoutineHandle _Searcher;
    bool _finded = false;
    float _offset = 0;
};

}  // namespace game
