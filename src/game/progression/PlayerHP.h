#pragma once

#include "game/progression/UpgradeStats.h"
#include "host/core/Ref.h"

namespace game {

class Body;

/// The hit-point upgrade: a full heal to the upgraded maximum.
class PlayerHP : public UpgradeStats {
    RW_COMPONENT(PlayerHP)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnUpgradedHandler(float value, float min, float max) override;

private:
    host::Ref<Body> _body;
};

}  // namespace game
