#pragma once

#include "game/core/EventBehaviour.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"
#include "host/physics/CapsuleCollider.h"
#include "host/tween/TweenHandle.h"

namespace game {

class CharacterAnimation;
class DieChecker;
class Movement;

/// The jump move (also on the space key): take-off, a faster run while the body rises by
/// `_height` and comes down again, landing. The runner's death freezes it where it stands.
class Jumping : public EventBehaviour {
    RW_COMPONENT(Jumping)
public:
    static void Describe(host::TypeBuilder& t);

    void Activate();
    /// Stops the jump and its height tween where they are.
    void Stop();

protected:
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void Update() override;

private:
    host::Routine Jump();

    host::Ref<Movement> _movement;
    host::Ref<host::Transform> _body;
    float _height = 1;
    float _duration = 1;
    float _speed = 0;
    host::Ref<CharacterAnimation> _playerAnimation;
    host::Ref<DieChecker> _dieChecker;
    host::Ref<host::CapsuleCollider> _capsuleCollider;
    host::TweenHandle _tween;
    host::RoutineHandle _Jump;
};

}  // namespace game
