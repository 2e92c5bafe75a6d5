/*
 * Carries out a death, whether it comes from a collision, from the linked Body or from a direct
 * call; all of them end in Die. The physical effects come first, then the level's outcome: a win
 * at once, or a reload after a delay that is dropped if another load gets in before it.
 */
#include "game/action/DieChecker.h"

#include "game/action/Movement.h"
#include "game/combat/Body.h"
#include "game/core/GameManager.h"
#include "game/core/Tools.h"
#include "game/player/Follower.h"
#include "game/player/Rig.h"
#include "host/camera/CameraShaker.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Collision.h"
#include "host/scene/SceneManager.h"

namespace game {

RW_REGISTER_COMPONENT(DieChecker);

void DieChecker::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &DieChecker::_layer, "Layers whose collision kills.");
    t.Field("_movement", &DieChecker::_movement, "The path movement stopped at death; optional.");
    t.Field("_follower", &DieChecker::_follower, "The camera's follower, switched to the fixed step at death; optional.");
    t.Field("_bodyTransform", &DieChecker::_bodyTransform, "The visible body, detached from its parent at death.");
    t.Field("_body", &DieChecker::_body, "Hit points whose death runs this one; optional.");
    t.Field("_rig", &DieChecker::_rig, "The ragdoll switched on at death.");
    t.Field("_restartScene", &DieChecker::_restartScene, false,
            "True: load the level scene again 1 s after death; false: win the level.");
    t.Operation("Die", &DieChecker::Die);
}

// Must mirror UnregisterEvents, which removes the same object and method pair; without a Body
// neither does anything.
void DieChecker::RegisterEvents() {
    if (Body* body = _body.Get()) body->OnDied.Add(this, &DieChecker::Die);
}

void DieChecker::UnregisterEvents() {
    if (Body* body = _body.Get()) body->OnDied.Remove(this, &DieChecker::Die);
}

void DieChecker::OnCollisionEnter(const host::Collision& collision) {
    // Once dead, further collisions are ignored here, though the Body's event or a direct call can
    // still repeat the effects.
    if (!_died && Tools::HasLayer(_layer, collision.gameObject->Layer())) Die();
}

void DieChecker::Die() {
    // Raised before `_died` is set, so during the first death subscribers still read Died() as
    // false.
    if (OnDie.HasSubscribers()) OnDie.Raise();
    const bool first = !_died;
    _died = true;
    if (host::Transform* body = _bodyTransform.Get()) body->Detach();
    if (Rig* rig = _rig.Get()) rig->Enable();
    if (Follower* follower = _follower.Get()) follower->fixedUpdate = true;
    if (host::CameraShaker* shaker = host::CameraShaker::Instance()) shaker->ShakeOnce(3, 3, 0.1f, 1);
    if (Movement* movement = _movement.Get()) movement->Stop();
    if (!first) return;
    if (!_restartScene) {
        if (GameManager* game = GameManager::Instance()) game->LevelWin(false);
        return;
    }
    // The runner's body removes its own object when it dies, so the reload waits on the game
    // manager, which outlives the scene; a load that comes first (a win) cancels it.
    host::SceneManager& scenes = GetWorld().Get<host::SceneManager>();
    // Remembered now and compared when the timer fires: a count of 5 at death and 6 a second later
    // means another scene was loaded, and the reload is dropped.
    const int loads = scenes.LoadCount();
    const int scene = scenes.ActiveSceneNumber();
    host::Component* owner = GameManager::Instance();
    if (!owner) owner = this;
    // The callback captures the scene manager and two numbers but not `this`, so it doesn't touch
    // the checker, which may be gone by then.
    Tools::Timer(*owner, 1, [&scenes, loads, scene] {
        if (scenes.LoadCount() == loads && !scenes.HasPendingLoad()) scenes.LoadScene(scene);
    });
}

}  // namespace game
