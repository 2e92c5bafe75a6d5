#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace game {

class Body;
class Rig;

/// Turns a character into a ragdoll when its body dies.
class Died : public host::Component {
    RW_COMPONENT(Died)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BodyDied();

    host::Ref<Body> _body;
    host::Ref<Rig> _rig;
};

}  // namespace game
