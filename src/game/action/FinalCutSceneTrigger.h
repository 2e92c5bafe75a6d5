#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"

namespace game {

class FinalCutScene;

/// The volume that starts the closing shot: the first qualifying object to enter hands itself
/// to the cut scene, and the trigger hides.
class FinalCutSceneTrigger : public host::Component {
    RW_COMPONENT(FinalCutSceneTrigger)
public:
    static void Describe(host::TypeBuilder& t);

    bool Triggered() const { return _triggered; }

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    host::LayerMask _interractionLayer;
    host::Ref<FinalCutScene> _finalCutScene;
    bool _triggered = false;
};

}  // namespace game
