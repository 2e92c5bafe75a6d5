#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace game {

class DieChecker;
class Movement;

/// A trigger over a gap: the first runner to enter slows to a halt over `_delay` seconds and dies.
class AbbysTrigger : public host::Component {
    RW_COMPONENT(AbbysTrigger)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    host::Routine Die();

    host::Ref<Movement> _movement;
    host::Ref<DieChecker> _dieChecker;
    host::LayerMask _layer;
    float _delay = 0;
    bool _enabled = false;
    host::RoutineHandle _die;
};

}  // namespace game
