/*
 * Passes the value reported by the base class to the shooter as its accuracy, on enabling and
 * after each purchase.
 */
#include "game/progression/PlayerAIM.h"

#include "game/combat/Shooter.h"

namespace game {

RW_REGISTER_COMPONENT(PlayerAIM);

void PlayerAIM::Describe(host::TypeBuilder& t) {
    UpgradeStats::Describe(t);
    t.Field("_shooter", &PlayerAIM::_shooter, "The player's shooter.").Required();
}

void PlayerAIM::OnUpgradedHandler(float value, float, float) { _shooter->ChangeAccuracy(value); }

}  // namespace game
