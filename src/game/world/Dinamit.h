#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace game {

class Explosion;

/// The runner's dynamite: it only knows the explosion move that throws it; the move does the
/// throwing and the blast.
class Dinamit : public host::Component {
    RW_COMPONENT(Dinamit)
public:
    static void Describe(host::TypeBuilder& t);

    Explosion* GetExplosion() const { return _explosion.Get(); }

private:
    host::Ref<Explosion> _explosion;
};

}  // namespace game
