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
/// coins) and a summary at the end. A lost level is replayed, as the game does.
class PlaySession {
public:
    /// `levels` 0: no target, play until `maxSeconds` of game time.
    PlaySession(std::ostream& out, int levels, double maxSeconds) : _out(out), _levels(levels), _maxSeconds(maxSeconds) {}
    ~PlaySession();

    void Attach(host::World& world);
    /// False once the target is met or the time is up.
    bool KeepGoing(host::World& world);
    /// Prints the summary; the exit code: 0 when the target was met (or there was none), 1 otherwise.
    int Finish(host::World& world);

private:
    void Detach();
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
    int _won = 0;
    int _lost = 0;
};

}  // namespace app
