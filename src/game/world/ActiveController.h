#pragma once

#include "host/core/Component.h"
#include "host/core/Event.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace game {

/// A blinking slime patch: `_gameObject` (the visible patch) is on for `_delay` seconds, off for
/// `_delay`, and so on. Whoever of `_layer` steps into the trigger while the patch is on is slowed
/// (half speed for 2 s); standing in it when it switches on does not count.
class ActiveController : public host::Component {
    RW_COMPONENT(ActiveController)
public:
    static void Describe(host::TypeBuilder& t);

    /// Raised with the new state at every switch.
    host::Event<bool> OnActive;
    bool Active() const { return active; }

protected:
    void OnEnable() override;
    void OnTriggerEnter(host::Collider& other) override;

private:
    host::Routine Switch(bool state);
    void CheckContent(host::ContentCheck& check) const;

    host::LayerMask _layer;
    host::Ref<host::GameObject> _gameObject;
    float _delay = 1;

    bool active = true;
    host::RoutineHandle _switching;
};

}  // namespace game
