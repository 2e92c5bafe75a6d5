#pragma once

#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/waves/ZombieTypeCount.h"
#include "host/content/ContentCheck.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"

namespace game {

class EnemyGenerator;
class ScreenWords;

/// One area of an arena: the zombies whose deaths end it, the gate that closes it while it is
/// fought and the door that swings open when it starts.
struct Wave {
    RW_STRUCT(Wave)

    std::vector<ZombieTypeCount> zombies;
    bool isBoss = false;
    host::Ref<host::Transform> gates;
    host::Ref<host::Transform> door;
    host::Ref<host::Transform> spawnPoint;

    static void Describe(host::TypeBuilder& t);
    /// The kill goal: the sum of the counts.
    int KillGoal() const;
};

/// Runs an arena's chain of waves: starts a wave (gates, announcement, door, bosses or the
/// whole bonus wave), counts the kills, and at the goal praises the player and opens the gates
/// (regular level) or pays the stage and moves straight on (bonus level).
class WaveController : public Singleton<WaveController> {
    RW_COMPONENT(WaveController)
public:
    static constexpr const char* kSaveText = "Attention!!\nSave people and recruit them";

    static void Describe(host::TypeBuilder& t);

    /// Starts the first wave.
    void Init();
    /// Starts wave `index`; past the last wave a bonus level is finished and a regular one is
    /// left as it is.
    void StartWave(int index);
    /// One kill of `zombieType`, counted for the current wave.
    void ZombieKilled(ZombieType zombieType);
    void StartSaveEvent();
    void CloseCurrentWaveGates();
    /// Removes every remaining zombie and boss.
    void ClearAll();

    int CurrentWave() const { return _currentWave; }
    int CurrentKillGoal() const { return _currentKillGoal; }
    const std::vector<Wave>& Waves() const { return _waves; }
    bool IsBonusLevel() const { return _isBonusLevel; }

protected:
    void Start() override;

private:
    void CheckContent(host::ContentCheck& check) const;
    host::Routine EndOfWave();
    void MoveGates(host::Transform& gates, float height);
    int LastIndex() const { return static_cast<int>(_waves.size()) - 1; }

    host::Ref<EnemyGenerator> _enemyGenerator;
    host::Ref<host::GameObject> _player;
    std::vector<Wave> _waves;
    host::Ref<ScreenWords> _screenWords;
    host::Ref<host::Transform> _bossSpawnPoint;
    bool _isBonusLevel = false;
    float _lowerOffset = 0;
    float _higherOffset = 3;

    int _currentWave = 0;
    int _currentKillGoal = 0;
};

}  // namespace game
