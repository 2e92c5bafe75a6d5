/*
 * Moves the camera between following and a close-up on the player. RotateTo detaches the follower
 * first, so that it does not compete with the tween for the position, and raises the flag that
 * lets Update do the turning. RotateFrom clears the flag and hands the camera back.
 */
#include "game/player/CameraMotion.h"

#include "game/core/ExtensionMethods.h"
#include "game/player/Follower.h"
#include "host/core/World.h"

namespace game {

RW_REGISTER_COMPONENT(CameraMotion);

namespace {
constexpr float kSwingSeconds = 0.8f;
constexpr float kSideDistance = 4;
constexpr float kHeight = 7;
constexpr float kTurnSpeed = 30;
}  // namespace

void CameraMotion::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Field("_player", &CameraMotion::_player, "The player the close-up looks at.");
    t.Field("_follower", &CameraMotion::_follower, "The camera's follower, let go during a close-up.");
    t.Operation("RotateTo", &CameraMotion::RotateTo);
    t.Operation("RotateFrom", &CameraMotion::RotateFrom);
}

void CameraMotion::RotateTo() {
    // A swing left over from an earlier close-up would otherwise pull the camera towards its old
    // end point.
    _rotateTween.Kill();
    _rotateToPlayer = true;
    _follower->DisableFollow();
    const host::Transform& player = *_player;
    // Computed once, so the end point does not move with the player; only the turning in Update
    // tracks it. For an unrotated player at the origin with right (1, 0, 0) it is (-4, 7, 0).
    host::Vector3 closeUp = player.Position() - player.Right() * kSideDistance + player.Up() * kHeight;
    _rotateTween = host::Tween::Move(GetTransform(), closeUp, kSwingSeconds).SetEase(host::Ease::OutSine);
}

void CameraMotion::RotateFrom() {
    _rotateToPlayer = false;
    _follower->EnableFollow();
}

void CameraMotion::Update() {
    // A runner killed in the close-up takes its object with it: the camera holds its last look.
    const host::Transform* player = _player.Get();
    if (!_rotateToPlayer || !player) return;
    host::Transform& self = GetTransform();
    host::Vector3 direction = (player->Position() - self.Position()).Normalized();
    ExtensionMethods::SmoothRotation(self, direction, GetWorld().GetTime().DeltaTime() * kTurnSpeed);
}

}  // namespace game
