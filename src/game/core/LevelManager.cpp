/*
 * Keeps a position in the level map, requests the scene it stands for and stores it when useSave
 * is set. Start settles the tutorial and the stored position, requests the first scene and then
 * listens for scene loads and unloads, which attach and detach the win and loss handlers on
 * GameManager. GameManager passes an outcome through TakeWin or TakeLoss and EndLevel before
 * raising its event, and that event comes back here as OnLevelWon or OnLevelLost to choose the
 * next scene.
 */
#include "game/core/LevelManager.h"

#include <algorithm>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/LevelPresenter.h"
#include "game/core/Log.h"
#include "game/core/SaveSystem.h"
#include "host/analytics/Analytics.h"
#include "host/content/ContentCheck.h"
#include "host/scene/SceneManager.h"

namespace game {

RW_REGISTER_COMPONENT(LevelManager);

void LevelManager::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Field("_levelMap", &LevelManager::_levelMap, "Play order: entry p is the scene number of the level at position p.")
        .HoldsSceneNumbers(host::SceneNumbers::InListOnePerScene);
    t.Field("_bonusLevelMap", &LevelManager::_bonusLevelMap, "Scene numbers that are bonus levels.");
    t.Field("_tutorialLevelIndex", &LevelManager::_tutorialLevelIndex, "Scene number of the tutorial scene.").HoldsSceneNumbers();
    t.Field("useSave", &LevelManager::useSave, "Read and store the level position (level.json).");
    t.Field("useTutorial", &LevelManager::useTutorial, "Send a first launch to the tutorial scene.");
    t.Operation("NextLevel", &LevelManager::NextLevel);
    t.Operation("PrevLevel", &LevelManager::PrevLevel);
    t.Operation("RestartLevel", &LevelManager::RestartLevel);
    t.Operation("StartLevel", &LevelManager::StartLevel);
    t.Check(&LevelManager::CheckContent);
}

// The tutorial is played once, before the map; a bonus scene the map never plays is a slip.
void LevelManager::CheckContent(host::ContentCheck& check) const {
    // Gives the map's size when the scene is absent, so a result below the size means it was
    // found.
    const auto positionOf = [this](int scene) { return std::find(_levelMap.begin(), _levelMap.end(), scene) - _levelMap.begin(); };
    if (const auto p = positionOf(_tutorialLevelIndex); p < static_cast<std::ptrdiff_t>(_levelMap.size())) {
        check.Error("/_levelMap/" + std::to_string(p), "scene " + std::to_string(_tutorialLevelIndex) +
                                                           " is the tutorial (_tutorialLevelIndex), which a first launch plays once "
                                                           "before the map: it has no position of its own");
    }
    for (std::size_t i = 0; i < _bonusLevelMap.size(); ++i) {
        if (positionOf(_bonusLevelMap[i]) < static_cast<std::ptrdiff_t>(_levelMap.size())) continue;
        check.Error("/_bonusLevelMap/" + std::to_string(i),
                    "scene " + std::to_string(_bonusLevelMap[i]) + " is at no position of the _levelMap, so it is never played");
    }
}

void LevelManager::Start() {
    host::SceneManager& scenes = GetWorld().Get<host::SceneManager>();
    _playTimer = Timer();
    SerializableInt tutor;
    const SaveSystem::Stored flag = SaveSystem::LoadInto(SaveSystem::TutorPath(), tutor);
    if (flag == SaveSystem::Stored::Unusable && useSave) {
        // A damaged flag must not cost a returning player their progress: a stored position past
        // the first proves the tutorial was done, and the flag is stored again.
        _currentLevelIndex = StoredPosition();
        // Position 0 proves nothing, because StoredPosition also returns it for a missing or
        // rejected file. In that case the flag stays as it was.
        if (_currentLevelIndex > 0) {
            tutor.value = 1;
            SaveSystem::Save(tutor, SaveSystem::TutorPath());
        }
    }
    // Tests the value and not the load status, so a flag repaired just above already skips the
    // tutorial in this launch.
    if (tutor.value == 0 && useTutorial) {
        scenes.LoadScene(_tutorialLevelIndex);
    } else if (useSave && flag != SaveSystem::Stored::Unusable) {
        _currentLevelIndex = StoredPosition();
    }
    // With the tutorial pending this stores the start position and its request, second in the
    // frame, is ignored: the tutorial plays first, and its win leads to position 0.
    ChangeLevel(_currentLevelIndex);
    // Read once; NextLevel and PrevLevel use it as their wrap limit.
    _sceneCount = scenes.SceneCount();
    _loadedToken = scenes.sceneLoaded.Add([this](int) { SceneLoaded(); });
    _unloadedToken = scenes.sceneUnloaded.Add([this](int) { SceneUnloaded(); });
}

int LevelManager::StoredPosition() const {
    const std::string path = SaveSystem::LevelSavePath();
    SerializableInt stored;
    if (SaveSystem::LoadInto(path, stored) != SaveSystem::Stored::Read) return 0;
    const int positions = static_cast<int>(_levelMap.size());
    // With a map of 10 positions, 0 to 9 are accepted. A stored 10 or -1 has its file set aside
    // and play starts from 0.
    if (stored.value >= 0 && stored.value < positions) return stored.value;
    SaveSystem::SetAside(path, "position " + std::to_string(stored.value) + " is outside the level map of " +
                                   std::to_string(positions) + " positions");
    return 0;
}

void LevelManager::OnDestroy() {
    host::SceneManager& scenes = GetWorld().Get<host::SceneManager>();
    scenes.sceneLoaded.Remove(_loadedToken);
    scenes.sceneUnloaded.Remove(_unloadedToken);
}

void LevelManager::Update() { _playTimer.Process(GetWorld().GetTime().DeltaTime()); }

void LevelManager::StartLevel() {
    _playTimer.Restart();
    host::SceneManager& scenes = GetWorld().Get<host::SceneManager>();
    GetWorld().Get<host::Analytics>().Report(
        "level_start", {{"level_id", scenes.ActiveSceneName()}, {"fps_measuring", true}, {"skin", ""},
                        {"game_type", GameType()}});
}

void LevelManager::EndLevel(Result result, bool isBonus) {
    // A bonus win sends no report and leaves the timer running. After a death on a bonus level,
    // GameManager has already reported the loss, when the payout began.
    if (isBonus) return;
    _playTimer.Stop();
    const bool win = result == Result::Win;
    host::SceneManager& scenes = GetWorld().Get<host::SceneManager>();
    GetWorld().Get<host::Analytics>().Report(
        "level_finished", {{"level_id", scenes.ActiveSceneName()},
                           {"result", static_cast<int>(result)},
                           {"play_time", _playTimer.TimeInteger()},
                           {"reason", win ? "finished" : "killed"},
                           {"enemy", NameOf(win ? DangerType::None : WhoKill)},
                           {"game_type", GameType()}});
}

bool LevelManager::IsBonusLevel() const {
    // The position is -1 between a tutorial win and the NextLevel call that follows, and must not
    // be used as an index then.
    if (_currentLevelIndex < 0 || _currentLevelIndex >= static_cast<int>(_levelMap.size())) return false;
    const int scene = _levelMap[static_cast<std::size_t>(_currentLevelIndex)];
    // The bonus list holds scene numbers, not positions, hence the step through the map: at
    // position 2 of {4, 7, 9} the number searched for is 9.
    return std::find(_bonusLevelMap.begin(), _bonusLevelMap.end(), scene) != _bonusLevelMap.end();
}

bool LevelManager::TakeWin(bool isBonus) {
    // During a payout an ordinary win, such as one from a finish line, is refused and only the
    // bonus win gets through. While the outcome is open, both kinds are accepted.
    if (_outcome == Outcome::Taken || (_outcome == Outcome::Payout && !isBonus)) return false;
    _outcome = Outcome::Taken;
    return true;
}

bool LevelManager::TakeLoss(bool startsPayout) {
    if (_outcome != Outcome::Open) return false;
    // Either new state refuses further losses, so a second death during the payout cannot start it
    // again.
    _outcome = startsPayout ? Outcome::Payout : Outcome::Taken;
    return true;
}

void LevelManager::NextLevel() {
    Log::_(GetWorld().Get<host::SceneManager>().ActiveSceneName(), Log::kBlack);
    // With 12 scenes, position 10 leads to 11 and 11 leads back to 0. The -1 left by a tutorial
    // win leads to 0.
    _currentLevelIndex = _currentLevelIndex < _sceneCount - 1 ? _currentLevelIndex + 1 : 0;
    ChangeLevel(_currentLevelIndex);
}

void LevelManager::PrevLevel() {
    int index = _currentLevelIndex - 1;
    if (index < 0) index = _sceneCount - 1;
    _currentLevelIndex = index;
    ChangeLevel(_currentLevelIndex);
}

void LevelManager::RestartLevel() {
    host::SceneManager& scenes = GetWorld().Get<host::SceneManager>();
    // Goes by the active scene and not by the map, so it also repeats the tutorial, which has no
    // position of its own.
    scenes.LoadScene(scenes.ActiveSceneNumber());
}

void LevelManager::ChangeLevel(int index) {
    // Callers set _currentLevelIndex before calling, since that is the value stored. It is written
    // when the scene is requested, not when the level is won, so quitting halfway through a level
    // resumes at that level.
    if (useSave) SaveSystem::Save(SerializableInt{_currentLevelIndex}, SaveSystem::LevelSavePath());
    // A map that does not cover the position is an authoring fault; the request is dropped.
    if (index < 0 || index >= static_cast<int>(_levelMap.size())) return;
    GetWorld().Get<host::SceneManager>().LoadScene(_levelMap[static_cast<std::size_t>(index)]);
}

void LevelManager::SceneLoaded() {
    // Without this reset the outcome of the previous level would stay taken, and the new level
    // could be neither won nor lost.
    _outcome = Outcome::Open;
    if (GameManager* game = GameManager::Instance()) {
        game->OnWon.Add(this, &LevelManager::OnLevelWon);
        game->OnLost.Add(this, &LevelManager::OnLevelLost);
    }
    LevelPresenter* label = LevelPresenter::Instance();
    if (IsBonusLevel() && label) label->Disable();
    if (label) label->SetText(GetWorld().Get<host::SceneManager>().ActiveSceneName());
}

void LevelManager::SceneUnloaded() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnWon.Remove(this, &LevelManager::OnLevelWon);
        game->OnLost.Remove(this, &LevelManager::OnLevelLost);
    }
}

bool LevelManager::IsTutorialLevel() const {
    return GetWorld().Get<host::SceneManager>().ActiveSceneNumber() == _tutorialLevelIndex;
}

void LevelManager::OnLevelWon(bool bonusLevel) {
    if (IsTutorialLevel()) {
        // Stored at once, not after the delay below, so quitting during the wait does not bring
        // the tutorial back. This does not depend on useSave.
        SaveSystem::Save(SerializableInt{1}, SaveSystem::TutorPath());
        // NextLevel adds 1, so the map starts at position 0 instead of skipping its first level.
        _currentLevelIndex = -1;
    }
    // The win screen appears 0.3 seconds after an ordinary win, which leaves it about 1.7 seconds
    // before the next scene is requested.
    Invoke("NextLevel", bonusLevel ? 4.0f : 2.0f);
}

void LevelManager::OnLevelLost(bool withPastTravel) {
    // Stepping back happens at once and changes the stored position. An ordinary loss keeps the
    // position and reloads the scene after 2 seconds.
    if (withPastTravel) {
        PrevLevel();
    } else {
        Invoke("RestartLevel", 2.0f);
    }
}

}  // namespace game
