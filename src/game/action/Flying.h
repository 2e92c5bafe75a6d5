#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"
#include "host/math/Vector3.h"
#include "host/physics/Collider.h"
#include "host/tween/Ease.h"

namespace host {
class ContentCheck;
}  // namespace host

namespace game {

class Movement;
class PlayerAnimation;

/// The plane move: a plane swoops in, the runner (the path follower, `_player`) leaps up and
/// hangs from it over the obstacle, drops off, glides back onto the path and runs on. The
/// runner's collider is off from the start until one frame after it is back on the path.
class Flying : public host::Component {
    RW_COMPONENT(Flying)
public:
    static void Describe(host::TypeBuilder& t);

    void Activate();

private:
    void CheckContent(host::ContentCheck& check) const;
    // `carried` is what the plane lifts: `_player`, else the runner's path follower.
    host::Routine _Activate(host::Ref<host::Transform> carried);
    host::Routine _Flying(host::Ref<host::Transform> carried);

    host::Ref<Movement> _movement;
    host::Ref<PlayerAnimation> _playerAnimation;
    host::Ref<host::Transform> _paroplane;
    host::Ref<host::Transform> _player;
    host::Ref<host::Transform> _startMovePoint;
    float _startMoveDuration = 1;
    host::Ease _startMoveEase = host::Ease::Linear;
    host::Vector3 _playerStartPositionOffset;
    float _startPlayerMoveDuration = 0.5f;
    float _startPlayerMoveDelay = 0;
    host::Ease _startPlayerMoveEase = host::Ease::Linear;
    host::Ref<host::Transform> _endMovePoint;
    float _endMoveDuration = 1;
    host::Ease _endMoveEase = host::Ease::Linear;
    host::Ref<host::Transform> _finishMovePoint;
    float _finishMoveDuration = 1;
    host::Ease _finishMoveEase = host::Ease::Linear;
    host::Ref<host::Collider> _collider;
};

}  // namespace game
