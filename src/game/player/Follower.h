#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace game {

/// Moves its object smoothly after a target (or a fixed point) with an offset and turns it to
/// look at the target, each step covering the fraction time × speed of the way (all of it once
/// that reaches 1). Carries the game camera behind the player, and other followers too.
class Follower : public host::Component {
    RW_COMPONENT(Follower)
public:
    host::Ref<host::Transform> target;
    /// Follow the fixed point (SetPosition) instead of the target's position.
    bool followPosition = false;
    host::Vector3 offset;
    /// Degrees about the target's right, up and forward axes added to the look (local mode).
    host::Vector3 offsetRotate;
    float smoothSpeedFollowMove = 0.125f;
    float smoothSpeedFollowRotation = 2;
    float upMoveOffset = 5;
    float upMoveDuration = 5;
    bool follow = true;
    bool followRotation = true;
    /// Local mode: offsets in the target's own axes.
    bool followFrom = false;
    bool fixedUpdate = false;
    float startDelay = 0;
    bool endeAnimationStarted = false;

    static void Describe(host::TypeBuilder& t);

    /// The fixed point followed while `followPosition` is set.
    void SetPosition(const host::Vector3& position) { _posiitonToFollow = position; }
    void SetTarget(host::Transform& newTarget) { target = newTarget; }
    /// Position and rotation following both on.
    void EnableFollow();
    /// Position and rotation following both off.
    void DisableFollow();
    /// The end shot: position following stops and the follower rises by `upMoveOffset` over
    /// `upMoveDuration` seconds while it keeps looking at its target.
    void EndAnimation();

    /// True once `startDelay` has passed.
    bool CanFollow() const { return _canFollow; }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void StartFollow();
    void Step(float deltaTime);
    void Turn(float speed, float deltaTime);
    void Move(float speed, float deltaTime);

    host::Quaternion _lookRotation;
    host::Vector3 _direction;
    bool _canFollow = false;
    host::Vector3 _posiitonToFollow;
};

}  // namespace game
