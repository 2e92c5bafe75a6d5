/*
 * Places enemies from a list of kinds and counts, one per try, and single enemies on request.
 * Generate copies the list into _zombies and calls SpawnTry once per delay for as long as its
 * routine runs. SpawnTry picks a spot, has Validate find the ground below it, takes one from a
 * kind's count and calls Spawn. _zombies and _enemyList are shared by all running spawners, so
 * starting a new one replaces what is left of the earlier list.
 */
#include "game/waves/EnemyGenerator.h"

#include <algorithm>
#include <numeric>

#include "game/bosses/BossController.h"
#include "game/core/Log.h"
#include "game/enemies/EnemyTargetDetector.h"
#include "game/enemies/ZombieFollowController.h"
#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace game {

RW_REGISTER_COMPONENT(EnemyGenerator);

// Callers test the flag before using the position, so the default vector here is never taken as a
// place to spawn.
const EnemyGenerator::ValidatePosition EnemyGenerator::ValidatePosition::Null{true, host::Vector3()};

void EnemyGenerator::Describe(host::TypeBuilder& t) {
    t.Field("_enemyTemplates", &EnemyGenerator::_enemyTemplates, "Enemy templates in ZombieType order.");
    t.Field("_spawnDelay", &EnemyGenerator::_spawnDelay, "Seconds between two tries of a wave spawner.", {0, 1e4});
    t.Field("_radius", &EnemyGenerator::_radius, "Radius of the random spawn disc around the player.", {0, 1e5});
    t.Field("_player", &EnemyGenerator::_player, "The player: centre of the spawn disc.").Required();
    t.Field("_height", &EnemyGenerator::_height, "The ground check looks 5 times this far down.", {0, 1e5});
    t.Field("_groundLayer", &EnemyGenerator::_groundLayer, "Layers that count as ground.");
    t.Field("_rayLayer", &EnemyGenerator::_rayLayer, "Layers the ground check can hit.");
}

// The empty vector tells SpawnTry to choose a random spot. No handle is kept, so Stop does not end
// this spawner.
void EnemyGenerator::TryGenerate(const std::vector<ZombieTypeCount>& zombies) { StartRoutine(Generate(zombies, {})); }

void EnemyGenerator::TryGenerate(const std::vector<ZombieTypeCount>& zombies, host::Vector3 spawnPoint) {
    LaunchRoutine(_Generate, Generate(zombies, spawnPoint));
}

void EnemyGenerator::Stop() { _Generate.Stop(); }

// The enemy is not added to _enemyList, so Spawned does not report it.
void EnemyGenerator::SpawnOnce(ZombieType type, host::Vector3 position) {
    if (host::GameObject* enemy = Spawn(type, position)) {
        if (BossController* boss = enemy->GetComponent<BossController>()) boss->Activate(_player.Get());
    }
}

host::GameObject* EnemyGenerator::SpawnConcrete(const host::Template& enemy, host::Vector3 spawnPoint) {
    const ValidatePosition checked = Validate(spawnPoint, {0, -1, 0});
    Log::_(checked.hasObstacles, Log::kBlack);
    if (checked.hasObstacles) return nullptr;
    host::GameObject* spawned = host::Instantiate(GetWorld(), enemy, checked.position, host::Quaternion::Identity());
    if (!spawned) return nullptr;
    if (ZombieFollowController* follower = spawned->GetComponent<ZombieFollowController>()) follower->SetTarget(_player.Get());
    return spawned;
}

// Both parameters are taken by value because the routine runs on after the caller has returned,
// when references to the caller's list could dangle.
host::Routine EnemyGenerator::Generate(std::vector<ZombieTypeCount> zombies, host::Vector3 spawnPoint) {
    // A working copy shared by every spawner: the wave's own counts stay untouched.
    _zombies.clear();
    for (const ZombieTypeCount& z : zombies) _zombies.emplace_back(z.type, z.count);
    // The loop goes on when nothing is left to spawn, so a list put into _zombies later is also
    // served by the spawners already running.
    for (;;) {
        std::erase_if(_enemyList, [](const host::Ref<host::GameObject>& e) { return !e; });
        // SpawnTry needs at least one entry with a count above zero, or its pick loop would run
        // out of entries. Counts of 2, 0 and 1 give 3, so a try is made.
        const int left = std::accumulate(_zombies.begin(), _zombies.end(), 0,
                                         [](int sum, const ZombieTypeCount& z) { return sum + z.count; });
        if (left > 0) SpawnTry(spawnPoint);
        co_await host::WaitForSeconds(_spawnDelay);
    }
}

void EnemyGenerator::SpawnTry(host::Vector3 spawnPoint) {
    host::World& world = GetWorld();
    host::Vector3 spot = spawnPoint;
    // The default vector means "no fixed point". The disc is flat at the player's height: with a
    // radius of 10, a random (0.5, -0.2) gives a spot 5 along x and -2 along z from the player.
    if (spot == host::Vector3()) {
        const host::Vector3 player = _player->GetTransform().Position();
        const host::Vector2 u = world.GetRandom().InsideUnitCircle();
        spot = {player.x + u.x * _radius, player.y, player.z + u.y * _radius};
    }
    const ValidatePosition checked = Validate(spot, {0, -1, 0});
    Log::_(checked.hasObstacles, Log::kRed);
    // A failed check costs nothing: the counts are untouched and the next try comes after the
    // delay.
    if (checked.hasObstacles) return;
    for (;;) {
        // Each remaining entry is equally likely whatever its count, so with counts of 5 and 1
        // both kinds have an even chance. Used-up entries are dropped when picked, and the pick is
        // repeated.
        const int pick = world.GetRandom().Range(0, static_cast<int>(_zombies.size()));
        ZombieTypeCount& entry = _zombies[static_cast<std::size_t>(pick)];
        if (entry.count == 0) {
            _zombies.erase(_zombies.begin() + pick);
            continue;
        }
        // The count is taken before the spawn, so a kind whose template yields no object still
        // runs down instead of being tried forever.
        entry.count -= 1;
        if (host::GameObject* enemy = Spawn(entry.type, checked.position)) {
            // The detector is tested first: an enemy that has one is not activated as a boss or
            // lifted.
            if (EnemyTargetDetector* detector = enemy->GetComponent<EnemyTargetDetector>()) {
                detector->ChangeRadius(kSpawnedSearchRadius);
            } else if (BossController* boss = enemy->GetComponent<BossController>()) {
                // It drops into the arena by its own arrival.
                boss->Activate(_player.Get());
                enemy->GetTransform().SetPosition(checked.position + host::Vector3::Up() * kBossLift);
            }
            _enemyList.emplace_back(enemy);
        }
        return;
    }
}

EnemyGenerator::ValidatePosition EnemyGenerator::Validate(host::Vector3 position, host::Vector3 direction) {
    host::RaycastHit hit;
    // The first thing hit within reach must itself be ground; anything else on _rayLayer lying
    // above the ground rejects the spot. Ground layers therefore have to be in _rayLayer as well.
    // A _height of 1 gives a ray 5 units long.
    if (GetWorld().Get<host::Physics>().Raycast(position, direction, 5 * _height, _rayLayer, hit) &&
        _groundLayer.Contains(hit.collider->GetGameObject().Layer())) {
        return {false, hit.point};
    }
    return ValidatePosition::Null;
}

host::GameObject* EnemyGenerator::Spawn(ZombieType type, host::Vector3 position) {
    // The enum value is the index, so the order of _enemyTemplates must follow ZombieType.
    const auto index = static_cast<std::size_t>(type);
    if (index >= _enemyTemplates.size()) return nullptr;  // refused by the content check
    return host::Instantiate(GetWorld(), _enemyTemplates[index], position, host::Quaternion::Identity());
}

}  // namespace game
