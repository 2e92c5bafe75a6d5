/*
 * Runs the car ride from boarding to its end. StartRide launches DoRide, which seats the player,
 * waits for the squad, starts the car and then spawns runners for as long as _spawn holds, while
 * the slider turns the player. FixedUpdate declares the win once spawning is off and no runner is
 * left. LoseScene ends the spawning instead and plays a cut scene that finishes with a killing
 * blow. The routines span many frames, so they test the player or zombie again after waiting.
 */
#include "game/rides/RideController.h"

#include <algorithm>

#include "game/bosses/AttackRadiusPresenter.h"
#include "game/combat/Body.h"
#include "game/combat/Shooter.h"
#include "game/combat/TargetAIM.h"
#include "game/core/GameManager.h"
#include "game/core/Log.h"
#include "game/enemies/ZombieFollowController.h"
#include "game/player/Follower.h"
#include "game/player/JoystickMovement.h"
#include "game/player/JoystickRotation.h"
#include "game/rides/CarRiding.h"
#include "game/squad/SquadController.h"
#include "game/squad/SquadMember.h"
#include "game/waves/EnemyGenerator.h"
#include "host/animation/Animator.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/navigation/NavMeshObstacle.h"
#include "host/physics/CharacterController.h"
#include "host/tween/Tween.h"
#include "host/ui/Slider.h"

namespace game {

namespace {
// The "animation" values of the lose scene.
constexpr int kJumpAnimation = 4;
constexpr int kStrikeAnimation = 2;
// The killing blow: at least this, and never less than the player has.
constexpr int kLethalDamage = 1000;
const host::Vector3 kLoseCameraOffset{-7, 7, 0};

// The animator may sit on a child object; a zombie without one is left as it is.
void WriteAnimation(host::GameObject& zombie, int value) {
    if (host::Animator* animator = zombie.GetComponentInChildren<host::Animator>()) animator->SetInteger("animation", value);
}
}  // namespace

RW_REGISTER_COMPONENT(RideController);

void RideController::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Field("_carRiding", &RideController::_carRiding, "The car.").Required();
    t.Field("_playerPositionPoint", &RideController::_playerPositionPoint, "The player's place on the car.").Required();
    t.Field("_squadPositionPoint", &RideController::_squadPositionPoint, "Where the squad walks to board.").Required();
    t.Field("_battleControllCanvas", &RideController::_battleControllCanvas, "On-foot controls, hidden for the ride; optional.");
    t.Field("_rideControllCanvas", &RideController::_rideControllCanvas, "Ride controls, shown for the ride; optional.");
    t.Field("_follower", &RideController::_follower, "The camera follower.").Required();
    t.Field("_targetCameraOffset", &RideController::_targetCameraOffset, "Camera offset during the ride.");
    t.Field("_carLaunchDelay", &RideController::_carLaunchDelay, "Seconds between the launch and the camera move.",
            {0, 1e6});
    t.Field("_slider", &RideController::_slider, "The aiming slider (0 to 1).").Required();
    t.Field("_spawnPoint", &RideController::_spawnPoint, "Centre of the runners' spawn line.").Required();
    t.Field("_xSpawnRange", &RideController::_xSpawnRange, "Half-width of the spawn line along world x.", {0, 1e6});
    t.Field("_spawnDelay", &RideController::_spawnDelay, "Seconds between two spawns.", {0, 1e6});
    t.Field("_enemyGenerator", &RideController::_enemyGenerator, "Does the ground-checked spawns.").Required();
    t.Field("_enemyTemplates", &RideController::_enemyTemplates, "Runner templates, one drawn at random per spawn.");
    t.Field("_attackRadiusPresenter", &RideController::_attackRadiusPresenter, "The range ring, off for the ride.")
        .Required();
    t.Field("_ray", &RideController::_ray, "The aiming ray, shown while the player fires.").Required();
    t.Field("_playerStartRotation", &RideController::_playerStartRotation, host::Vector3{0, 180, 0},
            "The player's rotation on the car with the slider in the middle.");
    t.Field("_carObstacle", &RideController::_carObstacle, "Keeps walkers out of the parked car.").Required();
    t.Field("_angle", &RideController::_angle, 60.0f, "Half the aiming arc, degrees.", {0, 180});
    t.Check(&RideController::CheckContent);
}

// DoRide draws an index from this list without testing its size, so an empty list has to be caught
// here.
void RideController::CheckContent(host::ContentCheck& check) const {
    if (_enemyTemplates.empty()) check.Error("/_enemyTemplates", "the ride needs at least one runner template");
}

void RideController::OnEnable() {
    if (host::Slider* slider = _slider.Get()) slider->OnValueChanged.Add(this, &RideController::OnSlide);
}

void RideController::OnDisable() {
    if (host::Slider* slider = _slider.Get()) slider->OnValueChanged.Remove(this, &RideController::OnSlide);
}

// Later calls only switch the ring off again; _rideStarted keeps a second DoRide from running
// beside the first.
void RideController::StartRide(host::Transform& player) {
    _attackRadiusPresenter->Disable();
    if (_rideStarted) return;
    _rideStarted = true;
    _player = player.GetGameObject();
    // From here on OnSlide may turn the player; before the ride, slider changes are ignored.
    _activated = true;
    LaunchRoutine(_ride, DoRide());
}

// The member is deactivated, not destroyed, and its entry in squadMembers is what DoRide counts as
// boarded.
void RideController::LoadMemberToCar(SquadMember& member) {
    member.GetGameObject().SetActive(false);
    squadMembers.push_back(member);
}

// Counts only entries that still refer to an ally. With four entries of which one is empty the
// result is 3, so a lost ally does not hold up the departure.
int RideController::MembersToBoard() const {
    const SquadController* squad = SquadController::Instance();
    if (!squad) return 0;
    const auto& allies = squad->Members();
    return static_cast<int>(std::count_if(allies.begin(), allies.end(), [](const auto& member) { return bool(member); }));
}

void RideController::OnSlide(float value) {
    if (!_activated) return;
    host::GameObject* player = _player.Get();
    if (!player) return;
    const float v = host::Mathf::Clamp01(value);
    // Maps 0 to 1 onto an arc centred on the start rotation. With an angle of 60 and a start of
    // 180 degrees, 0 gives 120, 0.25 gives 150, 0.5 gives 180 and 1 gives 240.
    player->GetTransform().SetEulerAngles(_playerStartRotation + host::Vector3{0, 2 * _angle * v - _angle, 0});
}

host::Routine RideController::DoRide() {
    if (host::GameObject* canvas = _battleControllCanvas.Get()) canvas->SetActive(false);
    if (host::GameObject* canvas = _rideControllCanvas.Get()) canvas->SetActive(true);
    host::Ref<host::GameObject> player = _player;
    // The components that move and turn the player on foot go off first, so that they do not work
    // against the seating after the wait.
    if (JoystickMovement* movement = player->GetComponent<JoystickMovement>()) movement->Disable();
    if (auto* mover = player->GetComponent<host::CharacterController>()) mover->SetEnabled(false);
    if (JoystickRotation* rotation = player->GetComponent<JoystickRotation>()) rotation->Disable();
    co_await host::WaitForEndOfFrame();

    if (!player) co_return;
    host::Transform& seat = *_playerPositionPoint;
    host::Transform& body = player->GetTransform();
    body.SetPosition(seat.Position());
    body.SetRotation(seat.Rotation());
    // Parented once the pose is set, so the player sits exactly on the seat and is carried along
    // with it.
    body.SetParent(&seat);
    if (SquadController* squad = SquadController::Instance()) squad->MoveTo(_squadPositionPoint->Position());
    // Both numbers are taken again on each pass, because allies can board or be lost during the
    // wait. Without a squad it is 0 against 0 and the car leaves at once.
    for (;;) {
        const int boarded = static_cast<int>(squadMembers.size());
        const int waited = MembersToBoard();
        Log::_({boarded, waited});
        if (boarded >= waited) break;
        co_await host::WaitForSeconds(kBoardingCheck);
    }

    _carRiding->Launch();
    co_await host::WaitForSeconds(_carLaunchDelay);
    // The obstacle stays on until the launch delay has passed, and the camera switches to the ride
    // view at the same moment.
    _carObstacle->SetEnabled(false);
    _follower->offset = _targetCameraOffset;
    _follower->followRotation = true;
    co_await host::WaitForSeconds(1);

    if (!player) co_return;
    // Removed for good, not just disabled, before the unlimited shooting begins.
    if (TargetAIM* aim = player->GetComponent<TargetAIM>()) GetWorld().Destroy(aim);
    if (Shooter* shooter = player->GetComponent<Shooter>()) shooter->SetInfinityShoot();
    _ray->SetActive(true);
    host::Random& random = GetWorld().GetRandom();
    // The flag is tested only between spawns: when LoseScene clears it during the delay, the loop
    // ends without another runner.
    while (_spawn) {
        const host::Template& runner = _enemyTemplates[random.Range(0, static_cast<int>(_enemyTemplates.size()))];
        // The offset is random along world x and fixed in the other axes: for a spawn point at (0,
        // 0, 50) and a range of 3, x lies between -3 and 3, y is 1 and z is 50.
        const host::Vector3 at = _spawnPoint->Position() + host::Vector3{random.Range(-_xSpawnRange, _xSpawnRange), 1, 0};
        // A spawn that yields no object is skipped, and the next try comes after the usual delay.
        if (host::GameObject* spawned = _enemyGenerator->SpawnConcrete(runner, at)) _enemies.emplace_back(spawned);
        co_await host::WaitForSeconds(_spawnDelay);
    }
}

// Takes the agent of the zombie that reached the player. The other runners only lose their
// navigation, while this one is stripped of the components that could interfere with the scripted
// jump.
void RideController::LoseScene(host::NavMeshAgent& agent) {
    _spawn = false;
    for (const auto& enemy : _enemies) {
        if (host::GameObject* zombie = enemy.Get()) {
            if (auto* other = zombie->GetComponent<host::NavMeshAgent>()) other->SetEnabled(false);
        }
    }
    // The object is fetched before its agent is destroyed, since everything after that works on
    // the object. It stays alive itself, so if it is in _enemies the list is not empty and
    // FixedUpdate does not declare a win.
    host::GameObject& zombie = agent.GetGameObject();
    host::World& world = GetWorld();
    if (Body* body = zombie.GetComponent<Body>()) world.Destroy(body);
    if (auto* follower = zombie.GetComponent<ZombieFollowController>()) world.Destroy(follower);
    world.Destroy(agent);
    StopPlayerShooting();
    LaunchRoutine(_loseScene, LoseCutScene(zombie.GetTransform()));
}

// Shared by both endings; does nothing if the player or its shooter is gone.
void RideController::StopPlayerShooting() const {
    if (const host::GameObject* player = _player.Get()) {
        if (Shooter* shooter = player->GetComponent<Shooter>()) shooter->StopShooting();
    }
}

// Holds the zombie by Ref because it may disappear during a wait; the steps that need it are then
// skipped while the timing goes on.
host::Routine RideController::LoseCutScene(host::Ref<host::Transform> zombie) {
    _ray->SetActive(false);
    // The car has to stand still before the jump, because the landing point is read once from the
    // player's position and not followed.
    _carRiding->Break();
    _follower->offset = kLoseCameraOffset;
    if (zombie) WriteAnimation(zombie->GetGameObject(), kJumpAnimation);
    co_await host::WaitForSeconds(kJumpWindup);

    if (zombie && _player) {
        // Lands half a unit beside the player along world x, so a player at (2, 0, 40) gives (2.5,
        // 0, 40).
        host::Tween::Jump(*zombie, _player->GetTransform().Position() + host::Vector3{0.5f, 0, 0}, 1, 1, kJumpTime);
    }
    co_await host::WaitForSeconds(kAfterJump);

    if (zombie && _player) host::Tween::LookAt(*zombie, _player->GetTransform().Position(), kTurnTime);
    co_await host::WaitForSeconds(kAfterTurn);

    if (zombie) WriteAnimation(zombie->GetGameObject(), kStrikeAnimation);
    co_await host::WaitForSeconds(kStrikeTime);

    if (!_player) co_return;
    if (Body* body = _player->GetComponent<Body>()) {
        // Scales with the player's health: 80 hit points take 1000 damage, 2500 take 2500.
        body->TakeDamage(std::max(kLethalDamage, body->CurrentHitPoints()), DangerType::OnCar, 2, 2);
    }
}

// Drops references to destroyed runners, then tests for the win. An empty list is not enough while
// _spawn is set, as it can also be empty between two spawns.
void RideController::FixedUpdate() {
    if (!_checking) return;
    std::erase_if(_enemies, [](const auto& enemy) { return !enemy; });
    if (!_enemies.empty() || _spawn) return;
    // Cleared before LevelWin so that the win is declared once and later physics steps return at
    // the top.
    _checking = false;
    if (GameManager* game = GameManager::Instance()) game->LevelWin(false);
    _ray->SetActive(false);
    // The winning car rolls to rest, unlike the lose scene, where Break stops it at once.
    _carRiding->SlowDown();
    StopPlayerShooting();
}

}  // namespace game
