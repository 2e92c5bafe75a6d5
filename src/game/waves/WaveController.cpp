/*
 * Drives the waves of a level from start to kill goal. StartWave sets the current wave and its
 * goal, moves gates and door, and spawns what this class is responsible for. ZombieKilled lowers
 * the goal and, at zero, starts EndOfWave. On a bonus level EndOfWave calls StartWave for the next
 * index, so the chain runs by itself; on a regular level it only opens the gates, and the next
 * wave waits for another StartWave call. _currentWave and _currentKillGoal tie these steps
 * together.
 */
#include "game/waves/WaveController.h"

#include "game/bosses/BossController.h"
#include "game/core/LevelManager.h"
#include "game/core/Log.h"
#include "game/enemies/EnemyController.h"
#include "game/progression/BonusLevelController.h"
#include "game/waves/EnemyGenerator.h"
#include "game/waves/ScreenWords.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/tween/Tween.h"

namespace game {

namespace {
constexpr float kGateTime = 0.5f;
constexpr float kDoorTime = 0.4f;
constexpr float kPraise = 1.4f;
}  // namespace

RW_REGISTER_COMPONENT(WaveController);
RW_REGISTER_STRUCT(Wave);

void Wave::Describe(host::TypeBuilder& t) {
    t.Field("zombies", &Wave::zombies, "The kinds and counts whose deaths end the wave.");
    t.Field("isBoss", &Wave::isBoss, "Kept for content; nothing reads it.");
    t.Field("gates", &Wave::gates, "The gate closing the area while the wave is fought.").Required();
    t.Field("door", &Wave::door, "The door swung open when the wave starts.").Required();
    t.Field("spawnPoint", &Wave::spawnPoint, "Kept for content; nothing reads it.");
}

// Sums the counts as they stand now, and ZombieKilled lowers them, so StartWave reads the goal
// before the fight. Counts of 3 and 2 give 5; an empty list gives 0.
int Wave::KillGoal() const {
    int goal = 0;
    for (const ZombieTypeCount& z : zombies) goal += z.count;
    return goal;
}

void WaveController::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Field("_enemyGenerator", &WaveController::_enemyGenerator, "Spawns bosses and bonus waves.").Required();
    t.Field("_player", &WaveController::_player, "Kept for content; nothing reads it.");
    t.Field("_waves", &WaveController::_waves, "The level's waves in order.");
    t.Field("_screenWords", &WaveController::_screenWords, "The announcement label.").Required();
    t.Field("_bossSpawnPoint", &WaveController::_bossSpawnPoint, "Where the bosses of regular waves appear.");
    t.Field("_isBonusLevel", &WaveController::_isBonusLevel, "Bonus waves: spawned around the player, paid per stage.");
    t.Field("_lowerOffset", &WaveController::_lowerOffset, "World height of an open gate.");
    t.Field("_higherOffset", &WaveController::_higherOffset, "World height of a closed gate.");
    t.Check(&WaveController::CheckContent);
}

// The generator must have a template for every kind it is asked to spawn: all of a bonus wave,
// the bosses of a regular one.
void WaveController::CheckContent(host::ContentCheck& check) const {
    const EnemyGenerator* generator = _enemyGenerator.Get();
    if (!generator) return;
    for (std::size_t w = 0; w < _waves.size(); ++w) {
        const auto& zombies = _waves[w].zombies;
        for (std::size_t e = 0; e < zombies.size(); ++e) {
            const ZombieType type = zombies[e].type;
            if ((_isBonusLevel || IsBoss(type)) && !generator->HasTemplate(type)) {
                // The path names the exact entry: the first kind of the second wave is reported at
                // /_waves/1/zombies/0/type.
                check.Error("/_waves/" + std::to_string(w) + "/zombies/" + std::to_string(e) + "/type",
                            "the enemy generator has no template for " + *DescribeEnum(type).NameOf(static_cast<int>(type)) +
                                " (its _enemyTemplates entry " + std::to_string(static_cast<int>(type)) + ")");
            }
        }
    }
}

void WaveController::Start() {
    LevelManager* levels = LevelManager::Instance();
    // The level manager decides here, not _isBonusLevel; on its bonus levels the scene's name is
    // shown as a title.
    if (levels && levels->IsBonusLevel()) {
        _screenWords->ShowCustom(GetWorld().Get<host::SceneManager>().ActiveSceneName(), 1);
    }
}

void WaveController::Init() {
    // Needed although StartWave sets it too: with no waves StartWave returns early and would leave
    // the old index.
    _currentWave = 0;
    StartWave(0);
}

void WaveController::StartWave(int index) {
    // An index out of range leaves _currentWave and the goal as they were. With 3 waves, index 3
    // finishes a bonus level.
    if (index < 0 || index > LastIndex()) {
        if (_isBonusLevel && index > LastIndex()) {
            if (BonusLevelController* bonus = BonusLevelController::Instance()) bonus->Finish();
        }
        return;
    }
    // Set before the gates are closed, because CloseCurrentWaveGates works on _currentWave.
    _currentWave = index;
    const Wave& wave = _waves[static_cast<std::size_t>(index)];
    _currentKillGoal = wave.KillGoal();
    CloseCurrentWaveGates();
    if (_waves.size() > 1) _screenWords->ShowWave(_currentWave + 1);
    host::Tween::LocalRotate(*wave.door, {-90, 0, 150}, kDoorTime).SetEase(host::Ease::OutBack);
    if (_isBonusLevel) {
        // The generator works on its own copy of the list, so the counts ZombieKilled lowers do
        // not reduce what is still to be spawned.
        _enemyGenerator->TryGenerate(wave.zombies);
        return;
    }
    // Other kinds are not spawned here; they matter to this class only through the kill goal.
    for (const ZombieTypeCount& z : wave.zombies) {
        if (IsBoss(z.type)) _enemyGenerator->SpawnOnce(z.type, _bossSpawnPoint->Position());
    }
}

void WaveController::CloseCurrentWaveGates() {
    // With no waves LastIndex is -1, so this also keeps index 0 from reading an empty list.
    if (_isBonusLevel || _currentWave > LastIndex()) return;
    MoveGates(*_waves[static_cast<std::size_t>(_currentWave)].gates, _higherOffset);
    Log::_(_currentWave);
    // From the third wave on, the next area's gates close as well. With 5 waves, index 2 also
    // closes gates 3 and index 3 closes gates 4; the last wave has no next.
    if (_currentWave >= 2 && _currentWave < LastIndex()) {
        MoveGates(*_waves[static_cast<std::size_t>(_currentWave + 1)].gates, _higherOffset);
    }
}

void WaveController::MoveGates(host::Transform& gates, float height) {
    host::Tween::MoveY(gates, height, kGateTime).SetEase(host::Ease::InOutSine);
}

void WaveController::ZombieKilled(ZombieType zombieType) {
    // Every kill counts toward the goal, even of a kind the wave does not list; the loop below
    // only keeps the per-kind counts in step.
    _currentKillGoal -= 1;
    if (_currentWave >= 0 && _currentWave <= LastIndex()) {
        for (ZombieTypeCount& z : _waves[static_cast<std::size_t>(_currentWave)].zombies) {
            if (z.type == zombieType) z.DecreeaseCount();
        }
    }
    if (_currentKillGoal <= 0) {
        _currentKillGoal = 0;
        StartRoutine(EndOfWave());
    }
}

host::Routine WaveController::EndOfWave() {
    if (!_isBonusLevel) {
        _screenWords->ShowPositive();
        co_await host::WaitForSeconds(kPraise);
        // The gates start to open 1.4 s after the last kill, when the praise has had its time, and
        // are down 0.5 s later.
        if (_currentWave <= LastIndex()) MoveGates(*_waves[static_cast<std::size_t>(_currentWave)].gates, _lowerOffset);
        co_await host::WaitForSeconds(kGateTime);
        co_return;
    }
    BonusLevelController* bonus = BonusLevelController::Instance();
    // No ammo is generated after the last wave, since no further wave will use it.
    if (bonus && _currentWave != LastIndex()) bonus->GenerateAmmo();
    // Done before StartWave, so the last stage is already counted when StartWave finishes the
    // level.
    if (bonus) bonus->AddMultilier();
    StartWave(_currentWave + 1);
    // StartWave has moved _currentWave on, so this tests the new wave. With 3 waves, only the end
    // of the first brings praise: after the second the new index is already the last, and after
    // the third it stays there.
    if (_currentWave != LastIndex()) _screenWords->ShowPositive();
    co_await host::WaitForSeconds(kPraise);
}

void WaveController::StartSaveEvent() { _screenWords->ShowCustom(kSaveText, 2); }

void WaveController::ClearAll() {
    host::World& world = GetWorld();
    // Searching the world by component also reaches bosses placed by SpawnOnce, which the
    // generator does not list.
    for (EnemyController* enemy : world.FindObjectsOfType<EnemyController>()) world.Destroy(enemy->GetGameObject());
    for (BossController* boss : world.FindObjectsOfType<BossController>()) world.Destroy(boss->GetGameObject());
}

}  // namespace game
