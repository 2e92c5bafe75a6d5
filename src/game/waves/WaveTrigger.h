#pragma once

#include <vector>

#include "host/content/ContentCheck.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"

namespace game {

class EnemyController;

/// The walkway between two areas: the first time the player walks in, the gates close behind
/// it; once the guards of any captives are dead it starts its wave (or unlocks a ride) and
/// removes itself.
class WaveTrigger : public host::Component {
    RW_COMPONENT(WaveTrigger)
public:
    static void Describe(host::TypeBuilder& t);

    int Index() const { return _index; }

protected:
    void OnTriggerEnter(host::Collider& other) override;
    void Update() override;

private:
    void CheckContent(host::ContentCheck& check) const;

    host::LayerMask _layer;
    int _index = 0;
    host::Ref<host::GameObject> _player;
    host::Ref<host::GameObject> _rideTriggerSet;
    std::vector<host::Ref<EnemyController>> _waitingZombies;
    bool _triggered = false;
};

}  // namespace game
