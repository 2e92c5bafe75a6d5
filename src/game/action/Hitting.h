#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"

namespace game {

class CharacterAnimation;
class Movement;

/// The slash move: waits until the runner is within `_distanceToHit` of `_enemy`, halts, draws
/// the sword and cuts the enemy down, then runs on with the sword put back. An enemy already
/// gone (struck first) is not waited for; the halt, camera and sword are restored all the same.
class Hitting : public host::Component {
    RW_COMPONENT(Hitting)
public:
    static void Describe(host::TypeBuilder& t);

    void Activate();

private:
    host::Routine Hit();
    host::Routine TakeSword();

    host::Ref<Movement> _movement;
    host::Ref<CharacterAnimation> _playerAnimation;
    float _distanceToHit = 3;
    float _takeSwordDelay = 0;
    float _attackAnimationDelay = 0;
    float _attackDelay = 0;
    host::Ref<host::Transform> _sword;
    host::Ref<host::Transform> _hand;
    host::Ref<host::Transform> _swordPositionPoint;
    host::Ref<host::GameObject> _enemy;
};

}  // namespace game
