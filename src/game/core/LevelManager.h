#pragma once

#include <vector>

#include "game/core/Singleton.h"
#include "game/core/Timer.h"
#include "game/combat/DangerType.h"

namespace game {

/// Which scene is played: the position in the level map, moving on after a win, repeating or
/// stepping back after a loss, the tutorial on a first launch, the stored position, the level
/// label, the play timer and the level reports.
///
/// One outcome per loaded level: the first win or loss of each loaded scene is that level's
/// outcome, and every later one changes nothing (no report, no event, no delayed call, no stored
/// value). GameManager asks TakeWin / TakeLoss before it acts on either, so every raiser of a win
/// or a loss (controls, finish lines, the game-over checker, scripted ends) gets the rule without
/// guarding itself. A death on a bonus level is not an outcome of its own: it starts the payout,
/// and the payout's bonus win is the outcome. The next scene load opens the next outcome.
class LevelManager : public Singleton<LevelManager> {
    RW_COMPONENT(LevelManager)
public:
    enum class Result { Win = 0, Lose = 1 };

    bool useSave = true;
    bool useTutorial = true;
    /// What killed the player last (written by the game-over checker).
    DangerType WhoKill = DangerType::EnemyFastMove;

    static void Describe(host::TypeBuilder& t);
    void CheckContent(host::ContentCheck& check) const;

    /// Restarts the play timer and sends the level-start report.
    void StartLevel();
    /// Stops the timer and sends the level-finished report, unless `isBonus`.
    void EndLevel(Result result, bool isBonus);
    bool IsBonusLevel() const;
    /// True when the win may end the loaded level (see the class comment); it then counts as taken.
    bool TakeWin(bool isBonus);
    /// True when the loss may end the loaded level. `startsPayout`: a death on a bonus level,
    /// after which only the payout's bonus win is taken.
    bool TakeLoss(bool startsPayout);
    void NextLevel();
    void PrevLevel();
    /// Requests the active scene again; the position is neither changed nor stored.
    void RestartLevel();

    /// True while the tutorial scene is the active one.
    bool IsTutorialLevel() const;
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    /// Positions the sequence runs through before it starts again at 0 (it wraps on the scene
    /// count); 0 before the first frame.
    int PositionCount() const { return _sceneCount; }
    const Timer& PlayTimer() const { return _playTimer; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChangeLevel(int index);
    /// The position in level.json, 0 when missing; an unusable file or a position outside the
    /// level map is set aside.
    int StoredPosition() const;
    void SceneLoaded();
    void SceneUnloaded();
    void OnLevelWon(bool bonusLevel);
    void OnLevelLost(bool withPastTravel);
    const char* GameType() const { return IsBonusLevel() ? "bonus" : "normal"; }

    enum class Outcome { Open, Payout, Taken };

    std::vector<int> _levelMap;
    std::vector<int> _bonusLevelMap;
    int _tutorialLevelIndex = 0;
    int _currentLevelIndex = 0;
    int _sceneCount = 0;
    Timer _playTimer;
    Outcome _outcome = Outcome::Open;
    std::uint64_t _loadedToken = 0;
    std::uint64_t _unloadedToken = 0;
};

}  // namespace game
