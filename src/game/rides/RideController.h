#pragma once

#include <vector>

#include "game/core/Singleton.h"
#include "host/content/ContentCheck.h"
#include "host/content/Template.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/math/Vector3.h"

namespace host {
class NavMeshAgent;
class NavMeshObstacle;
class Slider;
class Transform;
}  // namespace host

namespace game {

class AttackRadiusPresenter;
class CarRiding;
class EnemyGenerator;
class Follower;
class SquadMember;

/// Runs the car ride of a level: the player boards (and the squad climbs in), the car drives off
/// while the player fires without end where the slider turns it and runners spawn on the road
/// behind. The level is won once spawning has stopped and every runner is gone; a runner that
/// reaches the car plays the lose scene, which ends with the player's death.
///
/// Phases: parked → boarding (StartRide) → launching → riding (spawning) → clearing (the end
/// trigger stopped the spawning) → won; or, from riding, lost. A ride happens once a level.
class RideController : public Singleton<RideController> {
    RW_COMPONENT(RideController)
public:
    /// The lose scene's timings, in seconds from its start.
    static constexpr float kJumpWindup = 0.3f;
    static constexpr float kJumpTime = 0.5f;
    static constexpr float kAfterJump = 1.0f;
    static constexpr float kTurnTime = 0.4f;
    static constexpr float kAfterTurn = 0.3f;
    static constexpr float kStrikeTime = 0.7f;
    /// How often boarding checks whether the car is full.
    static constexpr float kBoardingCheck = 0.1f;

    static void Describe(host::TypeBuilder& t);

    /// Switches the range ring off (every time); the first call starts the ride with `player`.
    void StartRide(host::Transform& player);
    /// A squad member has climbed in: it is hidden and counted as boarded.
    void LoadMemberToCar(SquadMember& member);
    /// A runner has reached the car: spawning stops, the others freeze, firing stops and the
    /// cut scene plays in which the runner kills the player.
    void LoseScene(host::NavMeshAgent& agent);
    /// No more runners spawn.
    void StopSpawnEnemies() { _spawn = false; }

    bool RideStarted() const { return _rideStarted; }
    bool Activated() const { return _activated; }
    bool Spawning() const { return _spawn; }
    bool Checking() const { return _checking; }
    const std::vector<host::Ref<SquadMember>>& SquadMembers() const { return squadMembers; }
    const std::vector<host::Ref<host::GameObject>>& Enemies() const { return _enemies; }
    host::GameObject* Player() const { return _player.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The win test.
    void FixedUpdate() override;

private:
    void CheckContent(host::ContentCheck& check) const;
    void OnSlide(float value);
    host::Routine DoRide();
    host::Routine LoseCutScene(host::Ref<host::Transform> zombie);
    /// Squad members that still exist; a member destroyed before boarding is not waited for.
    int MembersToBoard() const;
    void StopPlayerShooting() const;

    host::Ref<CarRiding> _carRiding;
    host::Ref<host::Transform> _playerPositionPoint;
    host::Ref<host::Transform> _squadPositionPoint;
    host::Ref<host::GameObject> _battleControllCanvas;
    host::Ref<host::GameObject> _rideControllCanvas;
    host::Ref<Follower> _follower;
    host::Vector3 _targetCameraOffset;
    float _carLaunchDelay = 0;
    host::Ref<host::Slider> _slider;
    host::Ref<host::Transform> _spawnPoint;
    float _xSpawnRange = 0;
    float _spawnDelay = 1;
    host::Ref<EnemyGenerator> _enemyGenerator;
    std::vector<host::Template> _enemyTemplates;
    host::Ref<AttackRadiusPresenter> _attackRadiusPresenter;
    host::Ref<host::GameObject> _ray;
    host::Vector3 _playerStartRotation{0, 180, 0};
    host::Ref<host::NavMeshObstacle> _carObstacle;
    float _angle = 60;

    host::Ref<host::GameObject> _player;
    std::vector<host::Ref<SquadMember>> squadMembers;
    bool _activated = false;
    std::vector<host::Ref<host::GameObject>> _enemies;
    bool _rideStarted = false;
    bool _spawn = true;
    bool _checking = true;
    host::RoutineHandle _ride;
    host::RoutineHandle _loseScene;
};

}  // namespace game
