/*
 * Extends the shooting range with a fully armed player: equipment, shooter, three weapon slots,
 * and the gun, pickup and ammunition files they refer to. The constructor turns its two strings
 * into scene JSON and content files, hands both to the base class, which loads them, and only then
 * looks up the components. Scene and files are tied together by paths and layer numbers written as
 * text, so a rename must be made on both sides. Once built, tests act through placing, moving and
 * tapping, and read the results back from the slots' labels, icons and selectors.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/combat/Range.h"
#include "game/combat/Shooter.h"
#include "game/combat/TakeableWeapon.h"
#include "game/combat/TargetAIM.h"
#include "game/combat/WeaponEquipment.h"
#include "game/combat/WeaponPresenter.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace game::testing {

// The JSON below repeats these layers as plain numbers and as bit masks: 256 is 1 << 8 for the
// player and 2048 is 1 << 11 for ammunition. Changing a constant means changing those texts too.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kAmmoLayer = 11;
inline constexpr int kPickupLayer = 13;

/// One gun record: kind `name`, ammunition `ammo`, and `params` (fields of its parameters).
inline std::pair<std::string, std::string> GunRecord(const std::string& name, const std::string& ammo,
                                                     const std::string& params) {
    // `params` goes in last, after a comma, so it must hold at least one field and must not end
    // with a comma. The two closing braces end the parameters and then the record.
    return {"guns/" + name + ".json", R"({"type": "GunItem", "name": ")" + name +
                                          R"(", "gun": "templates/gun.json", "bullet": "templates/bullet.json",
        "gunImage": "icon_)" + name + R"(", "ammoType": ")" + ammo + R"(", "parametrs": {"fireRate": 5, "damage": 1,
        "reloadTime": 1, "attackRadius": 7, )" + params + "}}"};
}

/// A player at the origin with target search, facing, weapon equipment (hand with two children
/// of its own, a range ring, a three-slot bar) and a shooter; gun records A, B, C (AR rounds)
/// and D (PP rounds) and a ground pickup template for each. `equipment` is appended to the
/// equipment's fields (e.g. a start gun).
struct Armory : Range {
    // Both pointers are set once the scene has loaded and point at components of "Player", so they
    // are good only as long as that object exists.
    WeaponEquipment* equipment = nullptr;
    Shooter* shooter = nullptr;

    // A non-empty `equipment` must begin with a comma, because it is pasted directly behind the
    // last fixed field. `params` is shared by all four guns; the default gives each a full
    // magazine of 10 and 30 rounds.
    explicit Armory(const std::string& equipment = "",
                    const std::string& params = R"("magazineCount": 10, "currentMagazineCount": 10, "ammoCount": 30,
                                                     "currentAmmoCount": 30)")
        : Range("", Objects(equipment), Files(params)) {
        // The parameter hides the member of the same name, hence `this->`.
        this->equipment = &Find<WeaponEquipment>("Player");
        shooter = &Find<Shooter>("Player");
    }

    // The number ends up in both the object's name and `_index`. `Slot` and `Tap` find a slot by
    // that name, so the two must stay equal. The plane, the selector and the reload background
    // start inactive, so a slot looks empty until something switches them on.
    static std::string SlotObject(int i) {
        const std::string n = std::to_string(i);
        return R"({"name": "Slot)" + n + R"(", "components": [{"type": "Button"},
            {"type": "WeaponPresenter", "_index": )" + n + R"(, "_displayPlane": "Plane", "_gunImage": "Plane/Icon",
             "_ammoText": "Plane/Label", "_selector": "Selector", "_graphicObject": "Graphic",
             "_reloadImageTransform": "Fill", "_reloadBg": "ReloadBg", "_reloadIndicator": "ReloadBg/Indicator"}],
            "children": [{"name": "Plane", "active": false, "children": [
                {"name": "Icon", "components": [{"type": "Image"}]}, {"name": "Label", "components": [{"type": "Text"}]}]},
              {"name": "Selector", "active": false}, {"name": "Graphic", "components": [{"type": "RectTransform"}]},
              {"name": "Fill"}, {"name": "ReloadBg", "active": false, "children": [
                {"name": "Indicator", "components": [{"type": "Image"}]}]}]})";
    }
    // Returns three root objects separated by commas and without enclosing brackets. Paths with a
    // leading slash start at the scene's roots, "." is the object itself, and the others lead to
    // children. The hand already has two children, so a test can tell them from a gun added later.
    static std::string Objects(const std::string& equipment) {
        return R"({"name": "Player", "layer": 8, "components": [
            {"type": "CharacterController", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]},
            {"type": "TargetAIM", "_layer": 512, "_obstacleLayer": 1},
            {"type": "JoystickRotation"},
            {"type": "Body", "_hpCount": 100, "WeaponEquipment": "."},
            {"type": "WeaponEquipment", "_weaponPresenters": ["/Bar/Slot0", "/Bar/Slot1", "/Bar/Slot2"],
             "_weaponKeeper": "Hand", "_targetAIM": ".", "_attackRadiusPresenter": "/Ring",
             "_takeableWeapons": ["templates/pickup_a.json", "templates/pickup_b.json", "templates/pickup_c.json",
                                  "templates/pickup_d.json"])" + equipment + R"(},
            {"type": "Shooter", "_ammoLayer": 2048, "_joystickRotation": ".", "_targetAIM": ".",
             "_weaponEquipment": "."}],
           "children": [{"name": "Hand", "position": [0, 1, 0.3], "children": [{"name": "Grip"}, {"name": "Sling"}]}]},
          {"name": "Ring", "components": [{"type": "AttackRadiusPresenter", "_followTarget": "/Player"}]},
          {"name": "Bar", "children": [)" + SlotObject(0) + "," + SlotObject(1) + "," + SlotObject(2) + "]}";
    }
    // Guns a, b and c share AR rounds while d uses PP, so both shared and separate ammunition can
    // be tested. The weapon component sits on the child "Trigger" beside its collider, not on the
    // pickup's root. Its `GunItem` path must match the one `GunRecord` produces.
    static std::vector<std::pair<std::string, std::string>> Files(const std::string& params) {
        std::vector<std::pair<std::string, std::string>> files;
        for (const char* name : {"a", "b", "c", "d"}) {
            files.push_back(GunRecord(name, name[0] == 'd' ? "PP" : "AR", params));
            files.emplace_back(std::string("templates/pickup_") + name + ".json",
                               std::string(R"({"name": "Pickup_)") + name + R"(", "children": [{"name": "Trigger",
                "layer": 13, "components": [{"type": "BoxCollider", "_isTrigger": true, "_size": [1, 2, 1]},
                {"type": "TakeableWeapon", "_layer": 256, "GunItem": "guns/)" + name + R"(.json"}]}]})");
        }
        // This pickup holds 12 AR rounds and lies on layer 11, the one layer in the shooter's
        // `_ammoLayer` mask.
        files.emplace_back("templates/ammo_ar.json", R"({"name": "AmmoAR", "layer": 11, "components": [
            {"type": "BoxCollider", "_isTrigger": true}, {"type": "Ammo", "AmmoType": "AR", "Count": 12}]})");
        return files;
    }

    /// Places a template (a pickup) at `position` as the level would.
    host::GameObject& Place(const std::string& path, host::Vector3 position) {
        return *host::Instantiate(Template(path), position, host::Quaternion::Identity());
    }
    host::GameObject& Player() { return equipment->GetGameObject(); }
    /// Moves the player and lets the physics see it.
    void MoveTo(host::Vector3 position) {
        // The position is set directly instead of walking there, so pickups between the old and
        // the new place are not crossed.
        Player().GetTransform().SetPosition(position);
        world.StepFrames(2);
    }
    WeaponPresenter& Slot(int i) { return Find<WeaponPresenter>("Slot" + std::to_string(i)); }
    std::string SlotText(int i) {
        // Reads what the label displays rather than the gun's own counters, so a slot that was not
        // refreshed shows up as a failure.
        return Slot(i).GetTransform().Find("Plane/Label")->GetGameObject().GetComponent<host::Text>()->GetText();
    }
    std::string SlotIcon(int i) {
        return Slot(i).GetTransform().Find("Plane/Icon")->GetGameObject().GetComponent<host::Image>()->Sprite();
    }
    bool Selected(int i) { return Slot(i).GetTransform().Find("Selector")->GetGameObject().ActiveSelf(); }
    // The names are the lower-case ones from the records, such as "a", in the order the equipment
    // holds its guns.
    std::vector<std::string> Equipped() {
        std::vector<std::string> names;
        for (const auto& g : equipment->EquipedGuns()) names.push_back(g->name);
        return names;
    }
    // Goes through the button's click, so the link from slot to equipment is tested as well.
    void Tap(int i) { Find<host::Button>("Slot" + std::to_string(i)).Click(); }
    std::vector<TakeableWeapon*> Pickups() { return world.FindObjectsOfType<TakeableWeapon>(); }
};

}  // namespace game::testing
