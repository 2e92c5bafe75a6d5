#pragma once

#include "game/waves/ZombieType.h"
#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace game {

class Body;

/// On every zombie: reports its death to the wave controller, unless it does not count for the
/// wave.
class ZombieKilling : public host::Component {
    RW_COMPONENT(ZombieKilling)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Died();

    ZombieType _zombieType = ZombieType::Thrower;
    host::Ref<Body> _body;
    bool _inWave = true;
};

}  // namespace game
