/*
 * Plays a glow as two chained routines: Appear colours and shows the object, fades it in and holds
 * it, then starts Disappear, which fades it out and hides it. Both share one tween and are stopped
 * before either is launched, so a new press restarts the sequence.
 */
#include "game/progression/UpgradeEffects.h"

#include "game/core/Tools.h"
#include "host/render/Material.h"

namespace game {

namespace {
constexpr float kFade = 0.25f;
constexpr float kHold = 0.75f;
}  // namespace

RW_REGISTER_COMPONENT(UpgradeEffects);

void UpgradeEffects::Describe(host::TypeBuilder& t) {
    t.Field("_upgradeObject", &UpgradeEffects::_upgradeObject, "Shown while the effect plays.").Required();
    t.Field("_upgradeMaterial", &UpgradeEffects::_upgradeMaterial,
            "Material of the shown object (shared with its renderer), with an \"_Alpha\" float.");
    t.Field("_colors", &UpgradeEffects::_colors, "Effect colour per button index.");
}

void UpgradeEffects::ActivateEffect(int index) {
    Tools::StopIEnum(*this, _Appear);
    // A fade-out left running would deactivate the object in the middle of the new glow.
    Tools::StopIEnum(*this, _Diappear);
    Tools::LaunchIEnum(*this, Appear(index), _Appear);
}

void UpgradeEffects::DeactivateEffect() {
    Tools::StopIEnum(*this, _Appear);
    Tools::StopIEnum(*this, _Diappear);
    Tools::LaunchIEnum(*this, Disappear(), _Diappear);
}

host::Routine UpgradeEffects::Appear(int index) {
    // An index without a colour keeps the last one rather than reading past the list.
    if (_upgradeMaterial && index >= 0 && static_cast<std::size_t>(index) < _colors.size()) {
        _upgradeMaterial->SetColor(_colors[static_cast<std::size_t>(index)]);
    }
    _upgradeObject->SetActive(true);
    AlphaTo(1);
    // The hold includes the fade-in: 0.25 s of fading and 0.5 s at full strength.
    co_await host::WaitForSeconds(kHold);
    // Must stay last, since it stops the _Appear routine that is running here.
    DeactivateEffect();
}

host::Routine UpgradeEffects::Disappear() {
    AlphaTo(0);
    co_await host::WaitForSeconds(kFade);
    _upgradeObject->SetActive(false);
}

void UpgradeEffects::AlphaTo(float alpha) {
    _tween.Kill();
    if (_upgradeMaterial) _tween = host::Tween::FloatProperty(_upgradeMaterial, "_Alpha", alpha, kFade).SetLink(*this);
}

}  // namespace game
