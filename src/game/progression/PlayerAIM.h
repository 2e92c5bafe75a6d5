#pragma once

#include "game/progression/UpgradeStats.h"
#include "host/core/Ref.h"

namespace game {

class Shooter;

/// The accuracy upgrade: the shooter's accuracy.
class PlayerAIM : public UpgradeStats {
    RW_COMPONENT(PlayerAIM)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnUpgradedHandler(float value, float min, float max) override;

private:
    host::Ref<Shooter> _shooter;
};

}  // namespace game
