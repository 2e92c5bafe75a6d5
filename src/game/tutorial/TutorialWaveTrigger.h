#pragma once

#include "host/content/ContentCheck.h"
#include "host/core/Component.h"
#include "host/core/LayerMask.h"

namespace game {

/// The way into a later area of the tutorial: the player walking in starts its stage, and the
/// trigger removes itself (it fires once).
class TutorialWaveTrigger : public host::Component {
    RW_COMPONENT(TutorialWaveTrigger)
public:
    static void Describe(host::TypeBuilder& t);

    int Index() const { return _index; }

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    void CheckContent(host::ContentCheck& check) const;

    host::LayerMask _layer;
    int _index = 0;
};

}  // namespace game
