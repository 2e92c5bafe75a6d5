#pragma once

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"

namespace game {

class CarRiding;

/// The car's trigger volume. A squad member touching it climbs in; the player (anything that is
/// not a runner) starts the ride; the first runner to reach it starts the lose scene, and any
/// runner after that counts as the player would (the ride has started, so only the range ring
/// is switched off again).
class RideTrigger : public host::Component {
    RW_COMPONENT(RideTrigger)
public:
    static void Describe(host::TypeBuilder& t);

    bool LoseSceneActivated() const { return _activatedLoseScene; }

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    host::Ref<CarRiding> _carRiding;
    host::LayerMask _playerLayer;
    host::Ref<host::GameObject> _visualPart;
    bool _activatedLoseScene = false;
};

}  // namespace game
