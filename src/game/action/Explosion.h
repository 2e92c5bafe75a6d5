#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"

namespace game {

class Movement;
class PlayerAnimation;

/// The dynamite move: the runner halts, throws the dynamite onto its target point, the blast
/// removes `_stoneRow`, and the run goes on. Each wait after the first is the sum of the delays
/// named so far. Without the dynamite (thrown already) only the halt and the run are left.
class Explosion : public host::Component {
    RW_COMPONENT(Explosion)
public:
    static void Describe(host::TypeBuilder& t);

    void Activate();

private:
    host::Routine _Activate();

    host::Ref<Movement> _movement;
    host::Ref<host::Transform> _dinamit;
    host::Ref<host::Transform> _dinamitTargetPoint;
    host::Ref<PlayerAnimation> _playerAnimation;
    float _throwDelay = 0;
    float _dinamitEnableDelay = 0;
    float _flyDuration = 0;
    float _explosionDelay = 0;
    float _moveDelay = 0;
    host::Ref<host::GameObject> _stoneRow;
};

}  // namespace game
