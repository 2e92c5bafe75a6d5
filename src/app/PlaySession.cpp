#include "app/PlaySession.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/combat/Body.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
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
    if (_world) _world->Get<host::SceneManager>().sceneLoaded.Remove(_loadedToken);
    _autopilot.Detach();
    _world = nullptr;
}

void PlaySession::Attach(host::World& world) {
    _world = &world;
    _autopilot.Attach(world);
    _loadedToken = world.Get<host::SceneManager>().sceneLoaded.Add([this](int) { SceneLoaded(*_world); });
}

void PlaySession::SceneLoaded(host::World& world) {
    Watch(world);
    const game::LevelManager* levels = game::LevelManager::Instance();
    if (_target < 0) {
        // Known once the sequencer has chosen the first level: without --levels, the positions
        // from the stored one to the last (a first launch starts with the tutorial, then 0).
        if (_levels > 0) {
            _target = _levels;
        } else if (levels && levels->PositionCount() > 0) {
            const bool tutorial = levels->IsTutorialLevel();
            _target = levels->PositionCount() - (tutorial ? 0 : levels->CurrentLevelIndex()) + (tutorial ? 1 : 0);
        }
    }
    // The level after the last win is in, so its position has been stored.
    if (_levels > 0 ? _won >= _target : _lastWon) _done = true;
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
    const game::LevelManager* levels = game::LevelManager::Instance();
    if (won && levels && !levels->IsTutorialLevel() && levels->CurrentLevelIndex() == levels->PositionCount() - 1) {
        _lastWon = true;
    }
    const std::string& level = world.Get<host::SceneManager>().ActiveSceneName();
    _out << level << ": " << (won ? "won" : "lost") << " at " << Seconds(world.GetTime().GameTime())
         << " s of game time, " << HitPoints(world) << ", " << Coins() << "\n";
}

bool PlaySession::KeepGoing(host::World& world) { return !_done && world.GetTime().GameTime() < _maxSeconds; }

int PlaySession::Finish(host::World& world) {
    Detach();  // the world goes after this
    _out << "summary: " << _won << " won, " << _lost << " lost, " << Coins() << "\n";
    if (!_done) {
        _out << "stuck in " << world.Get<host::SceneManager>().ActiveSceneName() << ": the time limit of "
             << Seconds(_maxSeconds) << " s of game time ran out\n";
    }
    _out << "won " << _won << " of " << std::max(_target, 0) << " levels in " << Seconds(world.GetTime().GameTime())
         << " s of game time\n";
    return _done ? 0 : 1;
}

}  // namespace app
