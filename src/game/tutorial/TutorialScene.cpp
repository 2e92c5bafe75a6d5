/*
 * Runs a chain of stages, each a routine that swings a door open, shows one zombie in a close-up
 * and then releases the ones to fight. Activate enters a stage, called by the level start event or
 * by Update, and records it in _currentIndex, which Showcase and Update read. The routine fills
 * the zombies list and sets _activated as its last step. From then on Update waits for the list to
 * empty and chooses between the next stage, a pause with open gates and the win.
 */
#include "game/tutorial/TutorialScene.h"

#include <algorithm>

#include "game/combat/Shooter.h"
#include "game/core/GameManager.h"
#include "game/core/Tools.h"
#include "game/enemies/EnemyController.h"
#include "game/player/Follower.h"
#include "game/waves/ScreenWords.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/render/Renderer.h"
#include "host/tween/Tween.h"
#include "host/ui/Text.h"

namespace game {

RW_REGISTER_COMPONENT(TutorialScene);
RW_REGISTER_STRUCT(ZombieTutorStruct);

void ZombieTutorStruct::Describe(host::TypeBuilder& t) {
    t.Field("prebaf", &ZombieTutorStruct::prebaf, "The zombie of this stage.").Required().Carrying<EnemyController>();
    t.Field("name", &ZombieTutorStruct::name, "Title of the showcase.");
    t.Field("info", &ZombieTutorStruct::info, "Description of the showcase.");
    // One number picks from both lists, so a door and its spawn point must sit at the same
    // position in _doors and _spawnPoints.
    t.Field("index", &ZombieTutorStruct::index, "The door that opens and the spawn point (into _doors and _spawnPoints).",
            {0, 1000});
}

void TutorialScene::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Field("_zombies", &TutorialScene::_zombies, "The stages in order.");
    t.Field("_player", &TutorialScene::_player, "Target of the released zombies.").Required();
    t.Field("_battleCanvas", &TutorialScene::_battleCanvas, "The in-game controls, hidden during a showcase.").Required();
    t.Field("_doors", &TutorialScene::_doors, "Doors swung open when their stage starts.");
    t.Field("_spawnPoints", &TutorialScene::_spawnPoints, "Where each door's zombies appear (position and rotation).");
    t.Field("_cameraTranslator", &TutorialScene::_cameraTranslator, "The camera's follower, placed for a showcase.")
        .Required();
    t.Field("_height", &TutorialScene::_height, 1.0f, "Height above the showcase zombie the camera looks at.");
    t.Field("_cameraOffset", &TutorialScene::_cameraOffset, "Camera position relative to the showcase zombie.");
    t.Field("_nameText", &TutorialScene::_nameText, "Showcase title.").Required();
    t.Field("_infoText", &TutorialScene::_infoText, "Showcase description.").Required();
    t.Field("_gates", &TutorialScene::_gates, "Arena gates, raised while a stage is fought.");
    t.Field("_gatesTargetPos", &TutorialScene::_gatesTargetPos, 3.0f, "World height of a closed gate.");
    t.Field("_gatesZeroPos", &TutorialScene::_gatesZeroPos, 0.0f, "World height of an open gate.");
    t.Field("_env", &TutorialScene::_env, "Environment hidden during a showcase (entries may be empty).");
    t.Field("_effectBackground", &TutorialScene::_effectBackground, "Backdrop shown during a showcase.");
    t.Field("_shooter", &TutorialScene::_shooter, "The player's shooting, off during a showcase.").Required();
    t.Field("_screenWords", &TutorialScene::_screenWords, "Praise for a cleared stage.").Required();
    t.Field("_count", &TutorialScene::_count, 2, "Zombies released per stage.", {1, 1000});
    t.Check(&TutorialScene::CheckContent);
}

void TutorialScene::CheckContent(host::ContentCheck& check) const {
    if (_zombies.empty()) check.Error("/_zombies", "no stages: the start control starts stage 0");
    for (std::size_t i = 0; i < _zombies.size(); ++i) {
        const int index = _zombies[i].index;
        // Reports an index at or past the end of a list: index 3 with three doors gives "no entry
        // 3 in _doors, which has 3".
        const auto past = [&](const char* list, std::size_t count) {
            if (static_cast<std::size_t>(index) < count) return;
            check.Error("/_zombies/" + std::to_string(i) + "/index", "no entry " + std::to_string(index) + " in " + list +
                                                                         ", which has " + std::to_string(count));
        };
        past("_doors", _doors.size());
        past("_spawnPoints", _spawnPoints.size());
    }
}

// Guards the unchecked indexing in Attacke and Showcase. It tests only that the slots exist; an
// empty reference in a slot is dealt with where it is used.
bool TutorialScene::Playable(int stage) const {
    if (stage < 0 || static_cast<std::size_t>(stage) >= _zombies.size()) return false;
    const int index = _zombies[static_cast<std::size_t>(stage)].index;
    return index >= 0 && static_cast<std::size_t>(index) < _doors.size() &&
           static_cast<std::size_t>(index) < _spawnPoints.size();
}

void TutorialScene::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnLevelStarted.Add(this, &TutorialScene::Activate);
        // Remembered so that OnDestroy unsubscribes from the same manager it subscribed to, and
        // skips that if the manager is already gone.
        _listened = game;
    }
}

void TutorialScene::OnDestroy() {
    if (GameManager* game = _listened.Get()) game->OnLevelStarted.Remove(this, &TutorialScene::Activate);
}

void TutorialScene::Activate(int blank) {
    // A negative number means the first stage, so -1 starts stage 0; other values are taken as the
    // stage itself.
    const int stage = blank < 0 ? 0 : blank;
    if (!Playable(stage)) return;
    // Must be set before the routine runs, since Showcase takes its texts from the stage at this
    // index.
    _currentIndex = stage;
    MoveGates(_gatesTargetPos);
    Tools::LaunchIEnum(*this, Attacke(stage), AttackeIE);
}

host::Routine TutorialScene::Attacke(int stage) {
    // This reference is held across every wait below, so _zombies must not be resized while the
    // routine runs.
    const ZombieTutorStruct& s = _zombies[static_cast<std::size_t>(stage)];
    const auto slot = static_cast<std::size_t>(s.index);
    if (host::Transform* door = _doors[slot].Get()) {
        host::Tween::LocalRotate(*door, {-90, 0, 150}, kDoorTime).SetEase(host::Ease::OutBack);
    }
    // Lasts as long as the door tween, so the zombie appears when the door has finished opening.
    co_await host::WaitForSeconds(kDoorTime);

    const host::Transform* point = _spawnPoints[slot].Get();
    if (!point) co_return;
    // Held as a Ref because the zombie may be destroyed during the waits; each later use tests it
    // again.
    host::Ref<host::GameObject> showcase(host::Instantiate(GetWorld(), s.prebaf, point->Position(), point->Rotation()));
    co_await host::WaitForSeconds(kSpawnWait);

    // Switches the follower off before PlaceCamera sets the camera by hand.
    Showcase(true);
    if (host::GameObject* zombie = showcase.Get()) {
        PlaceCamera(zombie->GetTransform());
        if (EnemyController* controller = zombie->GetComponent<EnemyController>()) controller->RunOut();
    }
    co_await host::WaitForSeconds(kShowcaseTime);
    Showcase(false);
    // The showcase zombie is never put into the zombies list, so removing it has no bearing on
    // whether the stage is cleared.
    if (host::GameObject* zombie = showcase.Get()) GetWorld().Destroy(*zombie);

    for (int i = 0; i < _count; ++i) {
        // Read again on each pass, as the point may have vanished during the wait.
        point = _spawnPoints[slot].Get();
        if (!point) break;
        if (host::GameObject* zombie = host::Instantiate(GetWorld(), s.prebaf, point->Position(), point->Rotation())) {
            if (EnemyController* controller = zombie->GetComponent<EnemyController>()) controller->SetTarget(_player.Get());
            zombies.emplace_back(zombie);
        }
        co_await host::WaitForSeconds(kReleaseGap);
    }
    // Set only after the last release. Otherwise killing the first zombie before the second
    // appears would empty the list and end the stage early.
    _activated = true;
}

// The close-up: the battle view's switches all go one way on and exactly back off.
void TutorialScene::Showcase(bool on) {
    if (Follower* follower = _cameraTranslator.Get()) follower->SetEnabled(!on);
    if (host::GameObject* canvas = _battleCanvas.Get()) canvas->SetActive(!on);
    for (const auto& renderer : _env) {
        if (host::Renderer* r = renderer.Get()) r->SetEnabled(!on);
    }
    for (const auto& backdrop : _effectBackground) {
        if (host::GameObject* b = backdrop.Get()) b->SetActive(on);
    }
    const ZombieTutorStruct& s = _zombies[static_cast<std::size_t>(_currentIndex)];
    if (host::Text* name = _nameText.Get()) {
        // The texts are written only when showing; hiding leaves the old words in the inactive
        // object.
        if (on) name->SetText(s.name);
        name->GetGameObject().SetActive(on);
    }
    if (host::Text* info = _infoText.Get()) {
        if (on) info->SetText(s.info);
        info->GetGameObject().SetActive(on);
    }
    if (Shooter* shooter = _shooter.Get()) shooter->SetEnabled(!on);
}

// From the offset, looking at the zombie's chest; a bigger zombie (longer scale vector) pulls
// the camera back and up so it still fills the view the same way.
void TutorialScene::PlaceCamera(const host::Transform& zombie) {
    Follower* follower = _cameraTranslator.Get();
    if (!follower) return;
    host::Transform& camera = follower->GetTransform();
    const host::Vector3 at = zombie.Position();
    camera.SetPosition(at + _cameraOffset);
    camera.LookAt(at + host::Vector3::Up() * _height);
    // The length of the whole scale vector counts, so scale (1, 1, 1) gives about 1 - 1.73 =
    // -0.73: the camera moves 0.73 back and 0.73 up. A length below 1 makes the shift positive and
    // moves it forward and down. LookAt has to come first, because both moves follow the camera's
    // own axes.
    const float shift = 1 - zombie.LocalScale().Magnitude();
    camera.SetPosition(camera.Position() + camera.Forward() * shift);
    camera.SetPosition(camera.Position() - camera.Up() * shift);
}

void TutorialScene::MoveGates(float height) {
    for (const auto& gate : _gates) {
        if (host::Transform* g = gate.Get()) host::Tween::MoveY(*g, height, kGateTime).SetEase(host::Ease::InOutSine);
    }
}

void TutorialScene::Update() {
    if (!_activated) return;
    // Destroyed zombies read as empty references; dropping them here is what lets the list run
    // empty.
    std::erase_if(zombies, [](const host::Ref<host::GameObject>& z) { return !z; });
    if (!zombies.empty()) return;
    // Cleared before the outcome is chosen, so a cleared stage is handled once; the next stage's
    // routine sets it again.
    _activated = false;
    const int last = static_cast<int>(_zombies.size()) - 1;
    // Stages in a row with the same index share a door and run on with the gates still raised.
    // With indices 0, 0, 1, clearing stage 0 starts stage 1 at once, clearing stage 1 brings
    // praise and opens the gates, and clearing stage 2 wins. The bound is tested first so that the
    // lookup of the next stage stays inside the list.
    if (_currentIndex < last &&
        _zombies[static_cast<std::size_t>(_currentIndex + 1)].index == _zombies[static_cast<std::size_t>(_currentIndex)].index) {
        Activate(_currentIndex + 1);
        return;
    }
    if (_currentIndex >= last) {
        if (GameManager* game = GameManager::Instance()) game->LevelWin(false);
        return;
    }
    if (ScreenWords* words = _screenWords.Get()) words->ShowPositive();
    // The next stage is not started here: it begins when Activate is called with its number, which
    // raises the gates again.
    MoveGates(_gatesZeroPos);
}

}  // namespace game
