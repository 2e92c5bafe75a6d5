#pragma once

#include "game/progression/UpgradeStats.h"
#include "host/core/Ref.h"

namespace game {

class JoystickMovement;

/// The speed upgrade: the player's walking speed.
class PlayerSPEED : public UpgradeStats {
    RW_COMPONENT(PlayerSPEED)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnUpgradedHandler(float value, float min, float max) override;

private:
    host::Ref<JoystickMovement> _joystickMovement;
};

}  // namespace game
