/*
 * Forwards the value reported by the base class to SetHitPoints, on enabling as well as after each
 * purchase.
 */
#include "game/progression/PlayerHP.h"

#include "game/combat/Body.h"

namespace game {

RW_REGISTER_COMPONENT(PlayerHP);

void PlayerHP::Describe(host::TypeBuilder& t) {
    UpgradeStats::Describe(t);
    t.Field("_body", &PlayerHP::_body, "The player's body.").Required();
}

void PlayerHP::OnUpgradedHandler(float value, float, float) { _body->SetHitPoints(value); }

}  // namespace game
