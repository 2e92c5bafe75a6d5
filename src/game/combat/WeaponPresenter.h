#pragma once

#include <string>

#include "host/core/Component.h"
#include "host/core/Event.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"

namespace host {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace host

namespace game {

class WeaponEquipment;

/// One slot of the weapon bar: the gun's icon, its "magazine/reserve" label, a bar of the
/// magazine and a reload indicator. Tapping it selects the slot, or reloads it when selected.
class WeaponPresenter : public host::Component {
    RW_COMPONENT(WeaponPresenter)
public:
    /// Anchored height of a selected slot.
    static constexpr float kSelectedRise = 60;
    static constexpr float kSelectTime = 0.2f;

    static void Describe(host::TypeBuilder& t);

    /// "7/24", or "12/∞" for a negative (endless) reserve.
    static std::string AmmoLabel(int magazineCount, int ammoCount);

    /// Shows the slot; returns itself.
    WeaponPresenter* Enable();
    void Disable();
    void Select();
    void Deselect();
    void ChangeIcon(const std::string& sprite);
    /// Fills the indicator from empty to full over `time` seconds, showing its background meanwhile.
    void Reload(float time);
    void ChangeAmmoCount(int magazineCount, int ammoCount, int fullMagazineCount);

    int Index() const { return _index; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tapped();
    void Rise(float y);

    int _index = 0;
    host::Ref<host::GameObject> _displayPlane;
    host::Ref<host::Image> _gunImage;
    host::Ref<host::Text> _ammoText;
    host::Ref<host::GameObject> _selector;
    host::Ref<host::RectTransform> _graphicObject;
    host::Ref<host::Transform> _reloadImageTransform;
    host::Ref<host::GameObject> _reloadBg;
    host::Ref<host::Image> _reloadIndicator;
    host::Ref<host::Text> _reloadTimder;

    host::Ref<host::Button> _button;
    host::Ref<WeaponEquipment> _weaponEquipment;
    host::Event<>::Token _tap = 0;
};

}  // namespace game
