#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/physics/CapsuleCollider.h"

namespace game {

class CharacterAnimation;
class Movement;

/// The slide move (also on the left control key): a low capsule and a faster run for `_duration`.
class Slide : public host::Component {
    RW_COMPONENT(Slide)
public:
    static void Describe(host::TypeBuilder& t);

    void Activate();

protected:
    void Update() override;

private:
    host::Routine ToSlide();

    host::Ref<Movement> _movement;
    host::Ref<CharacterAnimation> _playerAnimation;
    host::Ref<host::CapsuleCollider> _capsuleCollider;
    float _duration = 1;
    float _speed = 0;
};

}  // namespace game
