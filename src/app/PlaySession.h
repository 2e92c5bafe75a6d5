#pragma once

#include <cstdint>
#include <ostream>

#include "app/Autopilot.h"
#include "host/core/Ref.h"

namespace host {
class World;
}
namespace game {
class GameManager;
}

namespace app {

/// `rotwave play`: the autopilot plays the bundled game while the session watches the game state,
/// prints a progress line whenever a level ends (level name, elapsed game time, hit points,
/// coins) and a summary at the end. A lost level is replayed, as the game does. The run ends once
/// the last position of the level map (the closing cut scene) is won, or the asked number of
/// levels, and the level after it is in (so its position is stored), or when the time limit runs
/// out.
class PlaySession {
public:
    /// `levels` 0: the whole game from the stored progress to the last position of the level
    /// map (a first launch plays the tutorial first); otherwise that many levels, the tutorial
    /// counted as one.
    PlaySession(std::ostream& out, int levels, double maxSeconds) : _out(out), _levels(levels), _maxSeconds(maxSeconds) {}
    ~PlaySession();

    void Attach(host::World& world);
    /// False once the target is met or the time is up.
    bool KeepGoing(host::World& world);
    /// Prints the summary, ending with "won N of M levels in T s of game time" (and, before it, the
    /// level the run was stuck in when the time ran out); the exit code: 0 when the target was
    /// met, 1 otherwise.
    int Finish(host::World& world);
    /// Lets go of the world (before it goes, however the run ends).
    void Detach();

private:
    void SceneLoaded(host::World& world);
    void Watch(host::World& world);
    void Ended(host::World& world, bool won);

    std::ostream& _out;
    int _levels;
    double _maxSeconds;
    Autopilot _autopilot;
    host::World* _world = nullptr;
    host::Ref<game::GameManager> _watched;
    std::uint64_t _wonToken = 0;
    std::uint64_t _lostToken = 0;
    std::uint64_t _loadedToken = 0;
    int _target = -1;  // levels to win; unknown until the first level is chosen
    bool _lastWon = false;  // the last position of the map is won (whole-game runs)
    bool _done = false;
    int _won = 0;
    int _lost = 0;
};

}  // namespace app
