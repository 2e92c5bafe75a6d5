#pragma once

#include <string>

#include "game/progression/UpgradeManager.h"
#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace host {
class Button;
class Text;
}  // namespace host

namespace game {

class UpgradeEffects;

/// A button of the upgrade menu: buys one step of its upgrade and shows the next price ("MAX"
/// once maxed) and the current value.
class UpgradeButton : public host::Component {
    RW_COMPONENT(UpgradeButton)
public:
    static void Describe(host::TypeBuilder& t);

    /// Plays the effect and buys a step (without a manager or its record, nothing happens).
    void Press();

    /// The info label's text for `value` of an upgrade starting at `minimum`.
    static std::string InfoText(float value, float minimum, bool fullPercent, bool percent);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UpgradeStruct* Record() const;
    void UpdateLabels();

    int _index = 0;
    UpgradeType type = UpgradeType::HP;
    host::Ref<host::Button> _button;
    host::Ref<host::Text> _priceText;
    host::Ref<host::Text> _infoText;
    bool _fullPercent = false;
    bool _percent = false;

    bool _maxed = false;
    host::Ref<UpgradeEffects> _upgradeEffects;
    host::Ref<UpgradeManager> _manager;
};

}  // namespace game
