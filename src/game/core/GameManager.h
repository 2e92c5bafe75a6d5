#pragma once

#include "game/core/Singleton.h"
#include "host/core/Event.h"

namespace game {

/// The game-state hub: whoever decides that a level is won, lost or started calls it; it tells
/// the level sequencer first and then raises its event.
class GameManager : public Singleton<GameManager> {
    RW_COMPONENT(GameManager)
public:
    host::Event<bool> OnWon;            // isBonus
    host::Event<> OnBonusLevelWon;      // kept for a bonus-win control; nothing raises it
    host::Event<bool> OnLost;           // withPastTravel
    host::Event<int> OnLevelRestarted;  // levelId; nothing raises it
    host::Event<int> OnLevelStarted;    // levelId

    static void Describe(host::TypeBuilder& t);

    /// Ends the level as won: the sequencer's report, then OnWon. Nothing when the loaded level's
    /// outcome is already taken (LevelManager's one-outcome rule).
    void LevelWin(bool isBonus);
    /// Ends the level as lost: the sequencer's report, then OnLost (a death on a bonus level
    /// starts its payout instead). Nothing when the outcome is already taken.
    void LevelLose(bool withPastTravel);
    void LevelStart(int levelId);
    void BonusLevelWin();
    /// Has no effect (and no caller).
    void LevelRestart(int levelId);
    /// Requests the active scene again (for a restart control).
    void RestartLevel();
};

}  // namespace game
