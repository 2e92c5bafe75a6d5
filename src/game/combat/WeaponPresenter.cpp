/*
 * Passes calls from other code on to the slot's UI objects, and turns a tap on its button into a
 * SelectWeapon call on the scene's WeaponEquipment. Awake looks up the button and the equipment,
 * then OnEnable and OnDisable add and remove the tap handler through the token in _tap. Neither
 * the selection nor the ammo counts are stored here, so each call has to bring the values to show.
 * _gunImage and _ammoText are used without a test and must be set; the other UI references may be
 * empty.
 */
#include "game/combat/WeaponPresenter.h"

#include "game/combat/WeaponEquipment.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/tween/Tween.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace game {

RW_REGISTER_COMPONENT(WeaponPresenter);

void WeaponPresenter::Describe(host::TypeBuilder& t) {
    t.Field("_index", &WeaponPresenter::_index, "The slot this button shows.", {0, 31});
    t.Field("_displayPlane", &WeaponPresenter::_displayPlane, "Shown while the slot holds a gun.");
    t.Field("_gunImage", &WeaponPresenter::_gunImage, "The gun's icon.").Required();
    t.Field("_ammoText", &WeaponPresenter::_ammoText, "The magazine/reserve label.").Required();
    t.Field("_selector", &WeaponPresenter::_selector, "Shown while the slot is selected.");
    t.Field("_graphicObject", &WeaponPresenter::_graphicObject, "Rises while the slot is selected.");
    t.Field("_reloadImageTransform", &WeaponPresenter::_reloadImageTransform,
            "Scaled along x to the magazine's fraction.");
    t.Field("_reloadBg", &WeaponPresenter::_reloadBg, "Shown during a reload.");
    t.Field("_reloadIndicator", &WeaponPresenter::_reloadIndicator, "Fills up over a reload.");
    t.Field("_reloadTimder", &WeaponPresenter::_reloadTimder, "Authored with the bar; nothing writes it.");
}

void WeaponPresenter::Awake() {
    _button = GetComponent<host::Button>();
    _weaponEquipment = GetWorld().FindObjectOfType<WeaponEquipment>(true);
}

void WeaponPresenter::OnEnable() {
    // The handler is a lambda, so the token is the only means of removing it later. Without a
    // Button nothing is subscribed and _tap stays 0.
    if (host::Button* button = _button.Get()) _tap = button->OnClick.Add([this] { Tapped(); });
}

void WeaponPresenter::OnDisable() {
    if (host::Button* button = _button.Get()) button->OnClick.Remove(_tap);
    _tap = 0;
}

void WeaponPresenter::Tapped() {
    // The equipment may have come into the scene after this slot woke.
    if (!_weaponEquipment) _weaponEquipment = GetWorld().FindObjectOfType<WeaponEquipment>(true);
    // Only the request goes out from here. The slot's look changes when Select or Deselect is
    // called on it.
    if (WeaponEquipment* equipment = _weaponEquipment.Get()) equipment->SelectWeapon(_index);
}

WeaponPresenter* WeaponPresenter::Enable() {
    if (host::GameObject* plane = _displayPlane.Get()) plane->SetActive(true);
    return this;
}

void WeaponPresenter::Disable() {
    if (host::GameObject* plane = _displayPlane.Get()) plane->SetActive(false);
}

void WeaponPresenter::Rise(float y) {
    // The target is an absolute anchored height, so calling Select twice still ends at 60. OutBack
    // overshoots the target a little before settling on it.
    if (host::RectTransform* graphic = _graphicObject.Get())
        host::Tween::AnchorPosY(*graphic, y, kSelectTime).SetEase(host::Ease::OutBack);
}

void WeaponPresenter::Select() {
    Rise(kSelectedRise);
    if (host::GameObject* selector = _selector.Get()) selector->SetActive(true);
}

void WeaponPresenter::Deselect() {
    Rise(0);
    if (host::GameObject* selector = _selector.Get()) selector->SetActive(false);
}

void WeaponPresenter::ChangeIcon(const std::string& sprite) { _gunImage->SetSprite(sprite); }

std::string WeaponPresenter::AmmoLabel(int magazineCount, int ammoCount) {
    // Any negative reserve reads as endless, while a reserve of 0 is printed as a number, as in
    // "7/0".
    return std::to_string(magazineCount) + "/" + (ammoCount < 0 ? "∞" : std::to_string(ammoCount));
}

void WeaponPresenter::ChangeAmmoCount(int magazineCount, int ammoCount, int fullMagazineCount) {
    _ammoText->SetText(AmmoLabel(magazineCount, ammoCount));
    if (host::Transform* bar = _reloadImageTransform.Get()) {
        // The casts keep the fraction: 7 of 28 gives 0.25, where integer division would give 0. A
        // magazine size of 0 gives an empty bar instead of a division by zero.
        const float fraction =
            fullMagazineCount > 0 ? static_cast<float>(magazineCount) / static_cast<float>(fullMagazineCount) : 0.0f;
        bar->SetLocalScale({fraction, 1, 1});
    }
}

void WeaponPresenter::Reload(float time) {
    if (host::GameObject* bg = _reloadBg.Get()) bg->SetActive(true);
    host::Image* indicator = _reloadIndicator.Get();
    if (!indicator) return;
    // A finished reload leaves the fill at 1, so it must go back to 0 for the next one to be seen
    // filling.
    indicator->SetFillAmount(0);
    // The callback holds its own copy of the background reference instead of `this`, and tests it
    // when the tween ends, so it does not depend on the presenter still existing.
    host::Tween::Fill(*indicator, 1, time)
        .SetEase(host::Ease::Linear)
        .OnComplete([bg = _reloadBg] {
            if (host::GameObject* shown = bg.Get()) shown->SetActive(false);
        });
}

}  // namespace game
