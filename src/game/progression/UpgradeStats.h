#pragma once

#include "game/progression/UpgradeManager.h"
#include "host/core/Component.h"

namespace game {

/// Base of the player's stat components: while enabled, applies the current value of its
/// upgrade at once and again after every purchase.
class UpgradeStats : public host::Component {
public:
    static void Describe(host::TypeBuilder& t);

protected:
    /// Applies `value` of the upgrade ranging from `min` to `max`.
    virtual void OnUpgradedHandler(float value, float min, float max);

    void OnEnable() override;
    void OnDisable() override;

    UpgradeType _type = UpgradeType::HP;

private:
    UpgradeStruct* _upg = nullptr;
};

}  // namespace game
