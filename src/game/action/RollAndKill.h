#pragma once

#include <vector>

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"

namespace host {
class ContentCheck;
}  // namespace host

namespace game {

class CharacterAnimation;
class Movement;

/// The rolling-star move: a leap into a somersault, stars thrown at `_enemies` one after
/// another (`_shootDelays`), optionally in slow motion, then back to the run. An enemy that is
/// gone before its throw gets no star.
class RollAndKill : public host::Component {
    RW_COMPONENT(RollAndKill)
public:
    static void Describe(host::TypeBuilder& t);

    void Roll();

private:
    void CheckContent(host::ContentCheck& check) const;
    host::Routine Activate();
    host::Routine Jumping();
    host::Routine Shoot();

    host::Ref<Movement> _movement;
    host::Ref<CharacterAnimation> _playerAnimation;
    host::Ref<host::Transform> _body;
    float _targetYPosition = 1;
    float _targetTranslateYDuration = 0.3f;
    float _targetTranslateForwardDuration = 1;
    float _targetRotationDuration = 1;
    float _speedUp = 0;
    host::Ref<host::Transform> _surikenModel;
    host::Template _suriken;
    std::vector<float> _shootDelays;
    std::vector<host::Ref<host::GameObject>> _enemies;
    bool _slowMotion = false;
};

}  // namespace game
