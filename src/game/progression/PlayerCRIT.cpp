/*
 * Passes the upgrade's value to the shooter unscaled; the base class calls the handler on enabling
 * and after each purchase.
 */
#include "game/progression/PlayerCRIT.h"

#include "game/combat/Shooter.h"

namespace game {

RW_REGISTER_COMPONENT(PlayerCRIT);

void PlayerCRIT::Describe(host::TypeBuilder& t) {
    UpgradeStats::Describe(t);
    t.Field("_shooter", &PlayerCRIT::_shooter, "The player's shooter.").Required();
}

void PlayerCRIT::OnUpgradedHandler(float value, float, float) { _shooter->ChangeCriticalChance(value); }

}  // namespace game
