/*
 * Plays the dynamite move as one timed routine: the runner halts, throws, the dynamite flies to
 * its target, the blast clears the obstacle and the runner moves on. Movement, dynamite and
 * obstacle are looked up again at each use and skipped when absent, as the routine spans several
 * waits.
 */
#include "game/action/Explosion.h"

#include "game/action/Movement.h"
#include "game/player/PlayerAnimation.h"
#include "host/camera/CameraShaker.h"
#include "host/core/World.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(Explosion);

void Explosion::Describe(host::TypeBuilder& t) {
    t.Field("_movement", &Explosion::_movement, "The runner's path movement; unset: the one carrying the runner.");
    t.Field("_dinamit", &Explosion::_dinamit, "The dynamite, carried hidden by the runner.");
    t.Field("_dinamitTargetPoint", &Explosion::_dinamitTargetPoint, "Where the dynamite lands.").Required();
    t.Field("_playerAnimation", &Explosion::_playerAnimation, "The runner's animation.").Required();
    t.Field("_throwDelay", &Explosion::_throwDelay, "Seconds of the throw.");
    t.Field("_dinamitEnableDelay", &Explosion::_dinamitEnableDelay, "Seconds before the dynamite shows in the hand.");
    t.Field("_flyDuration", &Explosion::_flyDuration, "Seconds of the dynamite's flight.");
    t.Field("_explosionDelay", &Explosion::_explosionDelay, "Seconds from the flight to the blast.");
    t.Field("_moveDelay", &Explosion::_moveDelay, "Seconds from the blast to running on.");
    t.Field("_stoneRow", &Explosion::_stoneRow, "The obstacle the blast removes.");
    t.Operation("Activate", &Explosion::Activate);
}

// Returns at once while the routine plays on. Its handle isn't kept, so nothing in this class can
// stop it.
void Explosion::Activate() { StartRoutine(_Activate()); }

host::Routine Explosion::_Activate() {
    host::Ref<Movement> movement(Movement::Driving(_movement, GetGameObject()));
    // Held as a plain reference across all the waits, so the animation must live until the routine
    // ends.
    PlayerAnimation& animation = *_playerAnimation;
    // Braking takes as long as the wait that follows, so the throw begins when the slowdown ends.
    if (Movement* m = movement.Get()) m->RemoveSpeed(true, 0.3f);
    co_await host::WaitForSeconds(0.3f);
    animation.Throw();
    float wait = _dinamitEnableDelay;
    co_await host::WaitForSeconds(wait);
    if (host::Transform* dynamite = _dinamit.Get()) dynamite->GetGameObject().SetActive(true);
    wait += _throwDelay;
    co_await host::WaitForSeconds(wait);
    animation.Idle();
    if (host::Transform* dynamite = _dinamit.Get()) {
        const host::Transform& target = *_dinamitTargetPoint;
        // Freed from the runner first, so that the runner's motion doesn't carry it along during
        // the flight.
        dynamite->Detach();
        // The routine doesn't await these tweens; the blast follows its own wait, so changing
        // `_flyDuration` alone doesn't shift it.
        host::Tween::Move(*dynamite, target.Position(), _flyDuration).SetEase(host::Ease::OutSine);
        host::Tween::Rotate(*dynamite, target.EulerAngles(), _flyDuration).SetEase(host::Ease::OutSine);
    }
    wait += _explosionDelay;
    co_await host::WaitForSeconds(wait);
    if (host::CameraShaker* shaker = host::CameraShaker::Instance()) shaker->ShakeOnce(4, 4, 0.1f, 1);
    if (host::GameObject* row = _stoneRow.Get()) GetWorld().Destroy(*row);
    if (host::Transform* dynamite = _dinamit.Get()) GetWorld().Destroy(dynamite->GetGameObject());
    wait += _moveDelay;
    co_await host::WaitForSeconds(wait);
    animation.Run();
    // Reverses the RemoveSpeed from the start of the move, over the same 0.3 s.
    if (Movement* m = movement.Get()) m->NormalizeSpeed(true, 0.3f);
}

}  // namespace game
