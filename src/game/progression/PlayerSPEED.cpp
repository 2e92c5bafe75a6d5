/*
 * Sets the movement speed to the upgrade's absolute value, not to an increment, so applying it
 * again on enabling does not add up.
 */
#include "game/progression/PlayerSPEED.h"

#include "game/player/JoystickMovement.h"

namespace game {

RW_REGISTER_COMPONENT(PlayerSPEED);

void PlayerSPEED::Describe(host::TypeBuilder& t) {
    UpgradeStats::Describe(t);
    t.Field("_joystickMovement", &PlayerSPEED::_joystickMovement, "The player's movement.").Required();
}

void PlayerSPEED::OnUpgradedHandler(float value, float, float) { _joystickMovement->SetSpeed(value); }

}  // namespace game
