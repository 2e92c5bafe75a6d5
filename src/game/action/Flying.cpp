/*
 * Runs the plane flight as two routines started together by Activate. `_Flying` moves the plane
 * through approach, flight and exit and lets the runner go, while `_Activate` takes the runner off
 * its path, makes it leap, hangs it on the plane and hands it back to Movement. The two share no
 * signal: they meet only through the authored durations, so changing one duration shifts the
 * pick-up or the release against the other routine.
 */
#include "game/action/Flying.h"

#include "game/action/Movement.h"
#include "game/player/PlayerAnimation.h"
#include "host/content/ContentCheck.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(Flying);

void Flying::Describe(host::TypeBuilder& t) {
    t.Field("_movement", &Flying::_movement, "The runner's path movement; unset: the one carrying the runner.");
    t.Field("_playerAnimation", &Flying::_playerAnimation, "The runner's animation.").Required();
    t.Field("_paroplane", &Flying::_paroplane, "The plane; its first child is the hang point. Unset: no flight.");
    t.Field("_player", &Flying::_player, "What is carried up: the path follower; unset: the one carrying the runner.");
    t.Field("_startMovePoint", &Flying::_startMovePoint, "Where the plane picks the runner up.");
    t.Field("_startMoveDuration", &Flying::_startMoveDuration, "Seconds of the plane's approach.");
    t.Field("_startMoveEase", &Flying::_startMoveEase, "Ease of the approach.");
    t.Field("_playerStartPositionOffset", &Flying::_playerStartPositionOffset, "The runner's leap target from the pick-up point.");
    t.Field("_startPlayerMoveDuration", &Flying::_startPlayerMoveDuration, "Seconds of the leap.", host::FieldRange{0.2, 60});
    t.Field("_startPlayerMoveDelay", &Flying::_startPlayerMoveDelay, "Seconds before the leap.");
    t.Field("_startPlayerMoveEase", &Flying::_startPlayerMoveEase, "Ease of the leap.");
    t.Field("_endMovePoint", &Flying::_endMovePoint, "Where the plane lets go.");
    t.Field("_endMoveDuration", &Flying::_endMoveDuration, "Seconds of the flight.");
    t.Field("_endMoveEase", &Flying::_endMoveEase, "Ease of the flight.");
    t.Field("_finishMovePoint", &Flying::_finishMovePoint, "Where the plane flies off to.");
    t.Field("_finishMoveDuration", &Flying::_finishMoveDuration, "Seconds of the plane's exit.");
    t.Field("_finishMoveEase", &Flying::_finishMoveEase, "Ease of the exit.");
    t.Field("_collider", &Flying::_collider, "The runner's collider, off while flying.").Required();
    t.Operation("Activate", &Flying::Activate);
    t.Check(&Flying::CheckContent, true);
}

void Flying::CheckContent(host::ContentCheck& check) const {
    // Carrying anything but the follower leaves the follower running on below the plane.
    const Movement* movement = _movement.Get();
    // With `_movement` unset there is nothing to compare, so the check passes.
    if (movement && !check.RefCarries(*this, "_player", *movement)) {
        check.Error("/_player", "what the plane carries must be the path follower, the object of _movement");
    }
}

void Flying::Activate() {
    // A runner without a plane to grab (or before it runs on a path) stays on the ground.
    if (!_paroplane || !_startMovePoint || !_endMovePoint || !_finishMovePoint) return;
    host::Transform* player = _player.Get();
    if (!player) {
        // An unset `_player` falls back to the object of the driving Movement; if there is none,
        // neither routine starts and the collider stays on.
        Movement* movement = Movement::Driving(_movement, GetGameObject());
        if (!movement) return;
        player = &movement->GetTransform();
    }
    StartRoutine(_Activate(host::Ref<host::Transform>(player)));
    StartRoutine(_Flying(host::Ref<host::Transform>(player)));
}

// The exit starts after `_startMoveDuration` + `_endMoveDuration`: with 1 s and 2 s the plane
// reaches the pick-up point at 1 s, tilts until 2 s, levels until 3 s and then releases the
// runner.
host::Routine Flying::_Flying(host::Ref<host::Transform> carried) {
    host::Transform& plane = *_paroplane;
    host::Tween::Move(plane, _startMovePoint->Position(), _startMoveDuration).SetEase(_startMoveEase);
    co_await host::WaitForSeconds(_startMoveDuration);
    host::Tween::Move(plane, _endMovePoint->Position(), _endMoveDuration).SetEase(_endMoveEase);
    host::Transform* hang = plane.ChildCount() > 0 ? plane.GetChild(0) : nullptr;
    const float bank = GetWorld().GetRandom().Range(0, 2) == 1 ? 20.0f : -20.0f;
    if (hang) host::Tween::LocalRotate(*hang, {0, 0, bank}, 0.5f * _endMoveDuration).SetEase(host::Ease::InOutSine);
    co_await host::WaitForSeconds(0.5f * _endMoveDuration);
    if (hang) host::Tween::LocalRotate(*hang, {0, 0, 0}, 0.5f * _endMoveDuration).SetEase(host::Ease::InOutSine);
    co_await host::WaitForSeconds(0.5f * _endMoveDuration);
    // Released before the exit tween starts, or the runner would be carried off with the plane.
    if (host::Transform* player = carried.Get()) player->Detach();
    host::Tween::Move(plane, _finishMovePoint->Position(), _finishMoveDuration).SetEase(_finishMoveEase);
}

host::Routine Flying::_Activate(host::Ref<host::Transform> carried) {
    _collider->SetEnabled(false);
    co_await host::WaitForSeconds(0.3f);
    co_await host::WaitForSeconds(_startPlayerMoveDelay);
    host::Ref<Movement> movement(Movement::Driving(_movement, GetGameObject()));
    if (Movement* m = movement.Get()) {
        // Stop freezes the path step, which would otherwise reset the position each frame and undo
        // the leap. Stop keeps the speed, so it is zeroed as well and Restore ramps up from 0.
        m->RemoveSpeed(true, 0);
        m->Stop();
    }
    PlayerAnimation& animation = *_playerAnimation;
    co_await animation.HandJump();
    host::Transform& player = *carried;
    host::Tween::Move(player, _startMovePoint->Position() + _playerStartPositionOffset, _startPlayerMoveDuration)
        .SetEase(_startPlayerMoveEase);
    // The runner grabs hold 0.2 s before the leap ends: a leap of 0.5 s waits 0.3 s. The field's
    // minimum of 0.2 keeps this wait from going below zero.
    co_await host::WaitForSeconds(_startPlayerMoveDuration - 0.2f);
    StartRoutine(animation.HandIdle());
    host::Transform& plane = *_paroplane;
    // Without a child to hang from, the plane itself becomes the parent.
    player.SetParent(plane.ChildCount() > 0 ? plane.GetChild(0) : &plane, true);
    co_await host::WaitForSeconds(_endMoveDuration);
    // Restore only starts its 0.3 s glide and returns, so the collider comes back on one frame
    // later while the glide still runs.
    if (Movement* m = movement.Get()) m->Restore();
    StartRoutine(animation.HandDrop());
    co_await host::NextFrame();
    _collider->SetEnabled(true);
}

}  // namespace game
