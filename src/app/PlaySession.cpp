#include "app/PlaySession.h"

#include <cstdio>
#include <string>

#include "game/combat/Body.h"
#include "game/core/GameManager.h"
#include "game/progression/Economics.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"

namespace app {
namespace {

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

// "87/100 HP" of the body on the object tagged "Player", if the level has one.
std::string HitPoints(host::World& world) {
    for (const auto& o : world.Objects()) {
        if (!o->ActiveInHierarchy() || !o->CompareTag("Player")) continue;
        if (const auto* body = o->GetComponentInChildren<game::Body>()) {
            return std::to_string(body->CurrentHitPoints()) + "/" + std::to_string(body->MaxHitPoints()) + " HP";
        }
    }
    return "no player";
}

std::string Coins() {
    const game::Economics* economics = game::Economics::Instance();
    return economics ? std::to_string(economics->coins) + " coins" : "no coins";
}

}  // namespace

PlaySession::~PlaySession() { Detach(); }

void PlaySession::Detach() {
    if (game::GameManager* game = _watched.Get()) {
        game->OnWon.Remove(_wonToken);
        game->OnLost.Remove(_lostToken);
    }
    _watched.Reset();
    _autopilot.Detach();
    _world = nullptr;
}

void PlaySession::Attach(host::World& world) {
    _world = &world;
    _autopilot.Attach(world);
    world.Get<host::SceneManager>().sceneLoaded.Add([this](int) { Watch(*_world); });
}

// The hub lives in the boot scene and survives; watch it once it is there.
void PlaySession::Watch(host::World& world) {
    if (_watched) return;
    game::GameManager* game = world.FindObjectOfType<game::GameManager>();
    if (!game) return;
    _watched = game;
    _wonToken = game->OnWon.Add([this](bool) { Ended(*_world, true); });
    _lostToken = game->OnLost.Add([this](bool) { Ended(*_world, false); });
}

void PlaySession::Ended(host::World& world, bool won) {
    (won ? _won : _lost) += 1;
    const std::string& level = world.Get<host::SceneManager>().ActiveSceneName();
    _out << level << ": " << (won ? "won" : "lost") << " at " << Seconds(world.GetTime().GameTime())
         << " s of game time, " << HitPoints(world) << ", " << Coins() << "\n";
}

bool PlaySession::KeepGoing(host::World& world) {
    if (_levels > 0 && _won >= _levels) return false;
    return world.GetTime().GameTime() < _maxSeconds;
}

int PlaySession::Finish(host::World& world) {
    Detach();  // the world goes after this
    const std::string time = Seconds(world.GetTime().GameTime());
    _out << "summary: " << _won << " won, " << _lost << " lost, " << Coins() << "\n";
    if (_levels > 0) {
        _out << "won " << _won << " of " << _levels << " levels in " << time << " s of game time\n";
        return _won >= _levels ? 0 : 1;
    }
    _out << "won " << _won << (_won == 1 ? " level" : " levels") << " in " << time << " s of game time\n";
    return 0;
}

}  // namespace app
