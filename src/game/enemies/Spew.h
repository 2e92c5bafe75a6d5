#pragma once

#include "host/core/Component.h"

namespace game {

/// On the spit's particle object: notes each particle collision in the log.
class Spew : public host::Component {
    RW_COMPONENT(Spew)
protected:
    void OnParticleCollision(host::GameObject& other) override;
};

}  // namespace game
