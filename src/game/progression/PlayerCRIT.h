#pragma once

#include "game/progression/UpgradeStats.h"
#include "host/core/Ref.h"

namespace game {

class Shooter;

/// The critical-chance upgrade: the shooter's chance of a critical bullet, in percent.
class PlayerCRIT : public UpgradeStats {
    RW_COMPONENT(PlayerCRIT)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnUpgradedHandler(float value, float min, float max) override;

private:
    host::Ref<Shooter> _shooter;
};

}  // namespace game
