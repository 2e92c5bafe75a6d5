#pragma once

#include "game/core/Singleton.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"
#include "host/tween/Tween.h"

namespace game {

class Follower;

/// Directs the camera through the slow-motion moments: takes it off its follower, swings it to a
/// close-up beside the player and keeps it turned to the player until the moment ends.
class CameraMotion : public Singleton<CameraMotion> {
    RW_COMPONENT(CameraMotion)
public:
    static void Describe(host::TypeBuilder& t);

    /// Starts the close-up: the follower lets go and the camera swings in 0.8 s to the player's
    /// left and above, from wherever it is now, turning to the player from then on.
    void RotateTo();
    /// Ends the close-up: the follower takes the camera back (a swing still under way goes on).
    void RotateFrom();

    bool RotatingToPlayer() const { return _rotateToPlayer; }

protected:
    void Update() override;

private:
    host::Ref<host::Transform> _player;
    host::Ref<Follower> _follower;
    bool _rotateToPlayer = false;
    host::Tween _rotateTween;
};

}  // namespace game
