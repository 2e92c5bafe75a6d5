/*
 * Tests the content check on squad objects: a broken file must be reported with its path, JSON
 * pointer and reason, and a complete ally must pass. AllyObject builds an ally's JSON from
 * fragments; Check puts one file into a fresh folder beside a small rifle setup and returns the
 * errors as text. The table test looks for one expected error per broken file, while the last test
 * builds its own folder and accepts no error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/content/ContentFolder.h"
#include "host/content/ContentLibrary.h"

namespace game::testing {
namespace {

// An ally object: `member` and `ally` are appended to the fields of its SquadMember and Ally
// (an empty `ally` leaves out its three references), `tag` is its tag.
std::string AllyObject(const std::string& member, const std::string& ally = R"(, "_gunItem": "guns/rifle.json",
                           "_targetAIM": ".", "_weaponKeeper": "Hand")",
                       const std::string& tag = "SquadMember") {
    // The component order fixes the pointers expected below: index 3 is the Ally, index 4 the
    // SquadMember. Both fragments follow a field already written, so a non-empty one has to start
    // with a comma. The child "Hand" is there for `_weaponKeeper` to name.
    return R"({"name": "Ally", "tag": ")" + tag + R"(", "components": [{"type": "NavMeshAgent"}, {"type": "TargetAIM"},
        {"type": "CharacterAnimation", "global": false},
        {"type": "Ally", "_characterAnimation": ".")" + ally + R"(},
        {"type": "SquadMember", "_ally": ".", "_agent": ".")" + member + R"(}],
        "children": [{"name": "Hand"}]})";
}

// Writes `json` to `rel` beside the supporting files and returns the text of each error. The rifle
// record and its two templates let "guns/rifle.json" resolve, so that a case's own mistake stands
// out.
std::vector<std::string> Check(const std::string& rel, const std::string& json) {
    host::testing::ContentFolder folder;
    folder.Write("templates/rifle.json", R"({"name": "Rifle", "components": [{"type": "Gun"}]})");
    folder.Write("templates/bullet.json", R"({"name": "Bullet", "components": [{"type": "Bullet"}]})");
    folder.Write("guns/rifle.json", R"({"type": "GunItem", "name": "rifle", "gun": "templates/rifle.json",
        "bullet": "templates/bullet.json"})");
    // No scene is listed here, yet the first case expects an error from "scenes/s.json": the check
    // has to read scene files that the game doesn't name.
    folder.Write("game.json", R"({"scenes": []})");
    folder.Write(rel, json);
    std::vector<std::string> out;
    for (const auto& e : host::CheckContent(folder.Dir())) out.push_back(e.ToString());
    return out;
}

TEST(SquadContent, TheCheckNamesFileAndPointerOfEachMistake) {
    struct Case {
        const char* name;
        std::string file;
        std::string json;
        std::string error;
    };
    // 32 and -1 lie just outside the two ends of the layer range 0 to 31. The last three cases
    // keep the SquadMember as it is and leave out one of the Ally's three references at a time.
    const std::vector<Case> cases{
        {"a tagged object without a member", "scenes/s.json",
         R"({"objects": [{"name": "Squad", "components": [{"type": "SquadController", "global": false}]},
                          {"name": "Ghost", "tag": "SquadMember"}]})",
         "scenes/s.json: /objects/1/tag: an object tagged \"SquadMember\" needs a SquadMember"},
        {"a tagged template without a member", "templates/t.json", R"({"name": "T", "tag": "SquadMember",
            "children": [{"name": "Inner", "tag": "SquadMember"}]})",
         "templates/t.json: /children/0/tag: an object tagged \"SquadMember\" needs a SquadMember"},
        {"a target layer above 31", "templates/a.json", AllyObject(R"(, "_targetLayer": 32)"),
         "templates/a.json: /components/4/_targetLayer: 32 is out of range"},
        {"a negative target layer", "templates/a.json", AllyObject(R"(, "_targetLayer": -1)"),
         "templates/a.json: /components/4/_targetLayer: -1 is out of range"},
        {"an ally without its gun record", "templates/a.json", AllyObject("", R"(, "_targetAIM": ".", "_weaponKeeper": "Hand")"),
         "templates/a.json: /components/3/_gunItem: _gunItem must be set"},
        {"an ally without its target search", "templates/a.json",
         AllyObject("", R"(, "_gunItem": "guns/rifle.json", "_weaponKeeper": "Hand")"),
         "templates/a.json: /components/3/_targetAIM: _targetAIM must be set"},
        {"an ally without its hand", "templates/a.json", AllyObject("", R"(, "_gunItem": "guns/rifle.json", "_targetAIM": ".")"),
         "templates/a.json: /components/3/_weaponKeeper: _weaponKeeper must be set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> errors = Check(c.file, c.json);
        bool found = false;
        // Finding the expected text inside one error is enough and further errors are tolerated,
        // so the template case says nothing about the tagged root of "templates/t.json", only
        // about its child.
        for (const std::string& e : errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << ::testing::PrintToString(errors);
    }
}

TEST(SquadContent, ACompleteAllyAndAPlacedOnePassTheCheck) {
    host::testing::ContentFolder folder;
    folder.Write("templates/rifle.json", R"({"name": "Rifle", "components": [{"type": "Gun"}]})");
    folder.Write("templates/bullet.json", R"({"name": "Bullet", "components": [{"type": "Bullet"}]})");
    folder.Write("guns/rifle.json", R"({"type": "GunItem", "name": "rifle", "gun": "templates/rifle.json",
        "bullet": "templates/bullet.json"})");
    folder.Write("game.json", R"({"scenes": ["scenes/s.json"]})");
    folder.Write("templates/ally.json", AllyObject(R"(, "_targetLayer": 14)"));
    // The placement repeats the tag but lists no components, so it passes only if the check counts
    // the SquadMember that comes from the template.
    folder.Write("scenes/s.json", R"({"objects": [{"template": "templates/ally.json", "tag": "SquadMember"}]})");
    const auto errors = host::CheckContent(folder.Dir());
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
}

}  // namespace
}  // namespace game::testing
