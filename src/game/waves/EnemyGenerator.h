#pragma once

#include <vector>

#include "game/waves/ZombieTypeCount.h"
#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/math/Vector3.h"

namespace game {

/// Puts new enemies into a running level: a wave spawner that drips a wave list in at random
/// spots around the player, and single spawns of a kind at a point. Every random spot is
/// checked for ground below it first.
class EnemyGenerator : public host::Component {
    RW_COMPONENT(EnemyGenerator)
public:
    /// A checked spot: usable when it has no obstacles, with the ground point found.
    struct ValidatePosition {
        bool hasObstacles;
        host::Vector3 position;
        ValidatePosition(bool obstacles, host::Vector3 at) : hasObstacles(obstacles), position(at) {}
        /// A spot that must not be used.
        static const ValidatePosition Null;
    };

    /// Radius given to the target search of spawned enemies, so they find the player at once.
    static constexpr float kSpawnedSearchRadius = 50;
    /// How far above its spot a boss of a wave spawner starts.
    static constexpr float kBossLift = 50;

    static void Describe(host::TypeBuilder& t);

    /// Starts one more never-ending spawner for `zombies` at random spots around the player.
    void TryGenerate(const std::vector<ZombieTypeCount>& zombies);
    /// Replaces the kept spawner by one for `zombies` at the fixed `spawnPoint`.
    void TryGenerate(const std::vector<ZombieTypeCount>& zombies, host::Vector3 spawnPoint);
    /// Stops the kept spawner.
    void Stop();
    /// Spawns the template of `type` exactly at `position`, unchecked; a boss is armed against the player.
    void SpawnOnce(ZombieType type, host::Vector3 position);
    /// Spawns `enemy` on the ground below `spawnPoint`, or nothing (nullptr) when there is no
    /// ground there; a follower among them chases the player. Not kept with the spawners' enemies.
    host::GameObject* SpawnConcrete(const host::Template& enemy, host::Vector3 spawnPoint);

    /// Whether `_enemyTemplates` holds a template for `type`.
    bool HasTemplate(ZombieType type) const {
        const auto index = static_cast<std::size_t>(type);
        return index < _enemyTemplates.size() && _enemyTemplates[index].IsValid();
    }

    /// The enemies the spawners placed that still live.
    const std::vector<host::Ref<host::GameObject>>& Spawned() const { return _enemyList; }

private:
    host::Routine Generate(std::vector<ZombieTypeCount> zombies, host::Vector3 spawnPoint);
    void SpawnTry(host::Vector3 spawnPoint);
    ValidatePosition Validate(host::Vector3 position, host::Vector3 direction);
    host::GameObject* Spawn(ZombieType type, host::Vector3 position);

    std::vector<host::Template> _enemyTemplates;
    float _spawnDelay = 1;
    float _radius = 10;
    host::Ref<host::GameObject> _player;
    float _height = 1;
    host::LayerMask _groundLayer;
    host::LayerMask _rayLayer;

    std::vector<host::Ref<host::GameObject>> _enemyList;
    std::vector<ZombieTypeCount> _zombies;
    host::RoutineHandle _Generate;
};

}  // namespace game
