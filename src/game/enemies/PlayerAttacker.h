#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace game {

class CharacterAnimation;
class JoystickRotation;

/// The runner's own sword: every `_searchDelay` seconds it looks for a swordsman within
/// `_searchRadius`, turns to one drawn at random, kills it `_animtionDuration` seconds later
/// and then recovers for `_reloadingDuration` seconds. A chosen swordsman stays chosen while it
/// lives.
class PlayerAttacker : public host::Component {
    RW_COMPONENT(PlayerAttacker)
public:
    static void Describe(host::TypeBuilder& t);

    /// Recovery over: a new swordsman may be chosen.
    void Reload() { _reloadion = false; }

    host::GameObject* Target() const { return _target.Get(); }
    bool Reloading() const { return _reloadion; }

protected:
    void Start() override;

private:
    host::Routine Search();
    host::Routine Strike(host::Ref<host::GameObject> target);

    host::Ref<JoystickRotation> _joystickRotation;
    host::Ref<CharacterAnimation> _characterAnimation;
    float _searchRadius = 0;
    float _searchDelay = 0.1f;
    host::LayerMask _searchLayer;
    float _animtionDuration = 0.25f;
    float _reloadingDuration = 1;
    bool _reloadion = false;
    host::Ref<host::GameObject> _target;
    host::RoutineHandle _search;
    host::RoutineHandle _strike;
};

}  // namespace game
