/*
 * Connects a menu button to one upgrade record. A press plays the effect, asks the record to buy a
 * step and then rewrites both labels from the record, whether or not the purchase went through.
 * The record itself checks the price and the wallet; the button only remembers when the upgrade is
 * maxed and ignores presses from then on.
 */
#include "game/progression/UpgradeButton.h"

#include <cmath>
#include <cstdio>

#include "game/progression/UpgradeEffects.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace game {

namespace {
constexpr float kMaxedFontScale = 1.5f;
}

RW_REGISTER_COMPONENT(UpgradeButton);

void UpgradeButton::Describe(host::TypeBuilder& t) {
    t.Field("_index", &UpgradeButton::_index, "Colour index of the upgrade effect.");
    // "type" names the component in content, so the field goes by another name there.
    t.Field("upgradeType", &UpgradeButton::type, "The upgrade bought.");
    t.Field("_button", &UpgradeButton::_button, "The pressed button.").Required();
    t.Field("_priceText", &UpgradeButton::_priceText, "Shows the next price, or MAX.").Required();
    t.Field("_infoText", &UpgradeButton::_infoText, "Shows the current value.").Required();
    t.Field("_fullPercent", &UpgradeButton::_fullPercent, "Show the value as a percentage of the minimum.");
    t.Field("_percent", &UpgradeButton::_percent, "Follow the plain value with \"%\".");
    t.Operation("Press", &UpgradeButton::Press);
}

// With fullPercent, 2.5 on a minimum of 2 gives "125%". Otherwise the value is printed without
// trailing zeros, so 3.0 gives "3", or "3%" with percent set.
std::string UpgradeButton::InfoText(float value, float minimum, bool fullPercent, bool percent) {
    // A minimum of 0 has no percentage; the plain value is shown instead.
    if (fullPercent && minimum != 0) {
        const double ratio = std::nearbyint(static_cast<double>(value / minimum * 100));  // halves to even
        return std::to_string(static_cast<long long>(ratio)) + "%";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return std::string(text) + (percent ? "%" : "");
}

// Looked up afresh on every use; null when the manager is gone or holds no record of this type.
UpgradeStruct* UpgradeButton::Record() const {
    UpgradeManager* manager = _manager.Get();
    return manager ? manager->GetUPGByType(type) : nullptr;
}

void UpgradeButton::Start() {
    _upgradeEffects = GetWorld().FindObjectOfType<UpgradeEffects>();
    _manager = UpgradeManager::Instance();
    UpgradeStruct* upg = Record();
    if (!upg) return;
    UpdateLabels();
    _maxed = upg->Maxed();
}

void UpgradeButton::OnEnable() {
    if (host::Button* button = _button.Get()) button->OnClick.Add(this, &UpgradeButton::Press);
}

void UpgradeButton::OnDisable() {
    if (host::Button* button = _button.Get()) button->OnClick.Remove(this, &UpgradeButton::Press);
}

void UpgradeButton::Press() {
    UpgradeStruct* upg = Record();
    if (_maxed || !upg) return;
    if (UpgradeEffects* effects = _upgradeEffects.Get()) effects->ActivateEffect(_index);
    upg->Upgrade();
    UpdateLabels();
    _maxed = upg->Maxed();
}

// Needs an existing record: Start and Press both return before this call when Record() is null.
void UpgradeButton::UpdateLabels() {
    const UpgradeStruct& upg = *Record();
    _priceText->SetText(upg.currentPrice == -1 ? "MAX" : std::to_string(upg.currentPrice));
    // The scale is applied to the current size, so it must happen once only, for example 20 to 30.
    // The callers set _maxed right afterwards, which keeps Press from getting here again.
    if (upg.Maxed()) _infoText->SetFontSize(_infoText->FontSize() * kMaxedFontScale);
    _infoText->SetText(InfoText(upg.currentUPGValue, upg.minimumUPGValue, _fullPercent, _percent));
}

}  // namespace game
