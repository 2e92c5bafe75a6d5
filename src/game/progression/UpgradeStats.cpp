#include "game/progression/UpgradeStats.h"

namespace game {

void UpgradeStats::Describe(host::TypeBuilder& t) { t.Field("_type", &UpgradeStats::_type, "The upgrade applied."); }

void UpgradeStats::OnUpgradedHandler(float, float, float) {}

void UpgradeStats::OnEnable() {
    UpgradeManager* manager = UpgradeManager::Instance();
    _upg = manager ? manager->GetUPGByType(_type) : nullptr;
    if (!_upg) return;
    OnUpgradedHandler(_upg->currentUPGValue, _upg->minimumUPGValue, _upg->maximumUPGValue);
    _upg->OnUpgraded.Add(this, &UpgradeStats::OnUpgradedHandler);
}

void UpgradeStats::OnDisable() {
    // The manager outlives every scene; the record is only read while it lives.
    if (_upg && UpgradeManager::Instance()) _upg->OnUpgraded.Remove(this, &UpgradeStats::OnUpgradedHandler);
    _upg = nullptr;
}

}  // namespace game
