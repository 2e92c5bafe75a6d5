/*
 * Runs the content check over a small armoury written to a folder and compares the errors it lists
 * with the expected text. Check writes a faultless set of files, lays a test's own files over them
 * and returns the errors with the folder's path removed. The faultless set has to pass by itself,
 * or an error could not be put down to the one file a test changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/combat/Armory.h"
#include "host/content/ContentFolder.h"
#include "host/content/ContentLibrary.h"

namespace game::testing {
namespace {

struct BadCombatContent {
    const char* name;
    // Path and text; a path the good armoury already uses replaces that file, a new path adds one.
    std::pair<std::string, std::string> file;  // written over the good armoury's files
    std::string error;                         // one of the errors the check lists
};

// Builds a gun record. The extra params come after the defaults, so a repeated key overrides the
// earlier one: "fireRate": 0 after "fireRate": 5 is reported as 0. They must not be empty, as the
// text before them ends in a comma.
std::string Record(const std::string& params, const std::string& bullet = "templates/bullet.json") {
    return R"({"type": "GunItem", "name": "a", "gun": "templates/gun.json", "bullet": ")" + bullet +
           R"(", "parametrs": {"fireRate": 5, "magazineCount": 10, "ammoCount": 30, )" + params + "}}";
}

std::vector<std::string> Check(const std::vector<std::pair<std::string, std::string>>& files) {
    host::testing::ContentFolder folder;
    folder.Write("game.json", R"({"scenes": ["scenes/range.json"]})");
    folder.Write("templates/bullet.json", R"({"components": [{"type": "SphereCollider"}, {"type": "Bullet"}]})");
    // A template with a collider but no Bullet, for the case whose gun record names the wrong kind
    // of template.
    folder.Write("templates/plain.json", R"({"components": [{"type": "SphereCollider"}]})");
    folder.Write("templates/gun.json", R"({"components": [{"type": "Gun"}]})");
    folder.Write("scenes/range.json", R"({"objects": [{"name": "Player", "children": [{"name": "Hand"}],
        "components": [{"type": "TargetAIM"}, {"type": "WeaponEquipment", "_weaponKeeper": "Hand", "_targetAIM": ".",
        "_startGun": "guns/a.json", "_weaponPresenters": ["/Bar/Slot0"]}]},
        {"name": "Bar", "children": [)" + Armory::SlotObject(0) + "]}]}");
    folder.Write("guns/a.json", Record("\"damage\": 1"));
    // Written last, so that a test's file wins over the good one of the same path.
    for (const auto& [path, text] : files) folder.Write(path, text);
    std::vector<std::string> errors;
    // The folder's own path is cut from the front of each error, which lets the tests expect plain
    // relative paths.
    const std::string prefix = folder.Dir().string() + "/";
    for (const host::ContentError& e : host::CheckContent(folder.Dir())) {
        std::string text = e.ToString();
        if (text.starts_with(prefix)) text.erase(0, prefix.size());
        errors.push_back(text);
    }
    return errors;
}

TEST(CombatContentCheck, TheArmouryWithoutFaultsPasses) { EXPECT_EQ(Check({}), std::vector<std::string>{}); }

TEST(CombatContentCheck, EachFaultIsNamedByFileAndPointer) {
    const std::vector<BadCombatContent> cases{
        {"fire rate 0", {"guns/a.json", Record(R"("fireRate": 0)")},
         "guns/a.json: /parametrs/fireRate: 0 is out of range [1, 1000]"},
        {"empty magazine", {"guns/a.json", Record(R"("magazineCount": 0)")},
         "guns/a.json: /parametrs/magazineCount: 0 is out of range [1, 1e+06]"},
        {"reserve below -1", {"guns/a.json", Record(R"("currentAmmoCount": -2)")},
         "guns/a.json: /parametrs/currentAmmoCount: -2 is out of range [-1, 1e+06]"},
        {"bullet template without a bullet", {"guns/a.json", Record("\"damage\": 1", "templates/plain.json")},
         "guns/a.json: /bullet: templates/plain.json carries no Bullet"},
        {"unknown gun type in a pickup",
         {"templates/pickup.json", R"({"components": [{"type": "BoxCollider"}, {"type": "Ammo", "AmmoType": "LASER"}]})"},
         R"(templates/pickup.json: /components/1/AmmoType: expected one of "AR", "PP", "SHOTGUN", "ARROW", got "LASER")"},
        {"gun pickup without a gun",
         {"templates/gunpickup.json", R"({"components": [{"type": "BoxCollider"}, {"type": "TakeableWeapon"}]})"},
         "templates/gunpickup.json: /components/1/GunItem: GunItem must be set"},
    };
    for (const BadCombatContent& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> errors = Check({c.file});
        // The expected error must match in full, but others may stand beside it, since one fault
        // can cause several.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
            << (errors.empty() ? "no errors" : errors.front());
    }
}

TEST(CombatContentCheck, ASlotOfTheWeaponBarNeedsItsIconAndItsLabel) {
    for (const char* field : {"_gunImage", "_ammoText"}) {
        SCOPED_TRACE(field);
        std::string slot = Armory::SlotObject(0);
        const std::string key = std::string("\"") + field + "\": ";
        const std::size_t at = slot.find(key);
        // Cuts from the key through the next comma, which leaves valid JSON as long as another
        // field follows and the value itself holds no comma.
        slot.replace(at, slot.find(',', at) + 1 - at, "");
        const std::vector<std::string> errors = Check(
            {{"scenes/range.json", R"({"objects": [{"name": "Player", "children": [{"name": "Hand"}], "components": [
                {"type": "TargetAIM"}, {"type": "WeaponEquipment", "_weaponKeeper": "Hand", "_targetAIM": ".",
                 "_weaponPresenters": ["/Bar/Slot0"]}]}, {"name": "Bar", "children": [)" + slot + "]}]}"}});
        // The whole list is compared, so the missing field must give exactly one error. In the
        // pointer, objects/1 is Bar, children/0 its slot and components/1 the component that lacks
        // the field.
        EXPECT_EQ(errors, std::vector<std::string>{"scenes/range.json: /objects/1/children/0/components/1/" +
                                                   std::string(field) + ": " + field + " must be set"});
    }
}

}  // namespace
}  // namespace game::testing
