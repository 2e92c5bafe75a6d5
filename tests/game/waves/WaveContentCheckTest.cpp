/*
 * Writes a bonus arena with one fault at a time and checks that the content checker names the
 * right place and reason. Check joins a case's pieces into the scene's JSON, runs the checker over
 * a temporary folder and returns its messages without the file name. The table covers faults that
 * give exactly one error; a last call covers upgrades, where several errors come together in a
 * fixed order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/content/ContentFolder.h"
#include "host/content/ContentLibrary.h"

namespace game::testing {
namespace {

// `more` and `extra` are pasted in behind existing JSON, so a text that isn't empty has to begin
// with a comma. An empty `expected` means that the arena must pass without errors.
struct BadCase {
    const char* what;
    const char* waves;      // the wave controller's _waves
    const char* more;       // fields appended to the wave controller
    const char* extra;      // more objects
    const char* expected;   // "pointer: message" part of the one error
};

// A bonus arena ("/objects/2" is the wave controller) with a generator of one Thrower template,
// announcements and a payout controller of three stages (four colours).
std::vector<std::string> Check(const BadCase& c) {
    // The pointers in the cases depend on the order of the objects below: generator 0, words 1,
    // waves 2, bonus 3, gate 4, door 5. An object from `extra` is therefore 6. The coin template
    // is there for the MoneyDrop case.
    host::testing::ContentFolder folder;
    folder.Write("game.json", R"({"scenes": ["scenes/bonus.json"]})");
    folder.Write("templates/coin.json", R"({"name": "Coin", "components": [{"type": "TakebleObject", "_presentable": false}]})");
    folder.Write("templates/zombie.json", R"({"name": "Zombie"})");
    folder.Write("scenes/bonus.json", std::string(R"({"objects": [
        {"name": "Generator", "components": [{"type": "EnemyGenerator", "_enemyTemplates": ["templates/zombie.json"],
                                              "_player": "/Words"}]},
        {"name": "Words", "components": [{"type": "Text"}, {"type": "ScreenWords", "_positiveWords": ["Yes"], "_textMesh": "."}]},
        {"name": "Waves", "components": [{"type": "WaveController", "global": false, "_enemyGenerator": "/Generator",
                                          "_screenWords": "/Words", "_waves": )") + c.waves + c.more + R"(}]},
        {"name": "Bonus", "components": [{"type": "BonusLevelController", "global": false, "_multipliers": [1, 2, 3],
            "_multiplierColors": [[1, 1, 1], [1, 1, 1], [1, 1, 1], [1, 1, 1]], "_multText": "T", "_finalDash": "T", "_finalMoneyText": "T",
            "_finalMultText": "T", "_finalEqualsText": "T", "_finalMultedMoneyText": "T"}],
         "children": [{"name": "T", "components": [{"type": "Text"}]}]},
        {"name": "Gate"}, {"name": "Door"})" + c.extra + "]}");
    std::vector<std::string> errors;
    // Cuts off the file name with the colon and space behind it, so the text begins with the
    // pointer.
    for (const auto& e : host::CheckContent(folder.Dir())) errors.push_back(e.ToString().substr(e.file.size() + 2));
    return errors;
}

// Two waves fit the payout controller's three stages exactly: one for each wave and one after the
// last.
constexpr const char* kTwoWaves =
    R"([{"zombies": [{"type": "Thrower", "count": 2}], "gates": "/Gate", "door": "/Door"},
        {"zombies": [{"type": "Thrower", "count": 1}], "gates": "/Gate", "door": "/Door"}])";

TEST(WaveContentCheck, NamesTheFileAndPointerOfEachBadValue) {
    // Holds three faults at once: HP appears at 0 and again at 2, SPEED at 1 has a minimum of 7
    // above its maximum of 5, and CRIT is absent. AIM is correct and must not be reported.
    const std::string upgrades = R"(, {"name": "Upgrades", "components": [{"type": "UpgradeManager", "global": false,
        "_upgradeStructs": [{"type": "HP", "minimumUPGValue": 100, "maximumUPGValue": 200},
                            {"type": "SPEED", "minimumUPGValue": 7, "maximumUPGValue": 5},
                            {"type": "HP", "minimumUPGValue": 1, "maximumUPGValue": 2},
                            {"type": "AIM", "minimumUPGValue": 1, "maximumUPGValue": 2}]}]})";
    // Each case changes a single thing. A missing gate and a door set to null are reported alike,
    // and an empty zombie list is no error. Waves are numbered from 0, so a trigger with index 2
    // is the first one past two waves. Three waves would need 3 + 1 = 4 stages, one more than the
    // arena has. The generator's only template is for Thrower, so asking for Fast fails although
    // the kind itself is known.
    const BadCase cases[] = {
        {"a clean arena", kTwoWaves, R"(, "_isBonusLevel": true)", "", ""},
        {"unknown kind", R"([{"zombies": [{"type": "Wizard", "count": 1}], "gates": "/Gate", "door": "/Door"}])", "", "",
         "/objects/2/components/0/_waves/0/zombies/0/type: expected one of"},
        {"no gates", R"([{"zombies": [], "door": "/Door"}])", "", "", "/objects/2/components/0/_waves/0/gates: gates must be set"},
        {"empty door", R"([{"zombies": [], "gates": "/Gate", "door": null}])", "", "",
         "/objects/2/components/0/_waves/0/door: door must be set"},
        {"trigger past the waves", kTwoWaves, "", R"(, {"name": "Walkway", "components": [{"type": "WaveTrigger", "_index": 2}]})",
         "/objects/6/components/0/_index: no wave 2: the wave controller has 2 waves"},
        {"too few stages", R"([{"zombies": [], "gates": "/Gate", "door": "/Door"}, {"zombies": [], "gates": "/Gate", "door": "/Door"},
            {"zombies": [], "gates": "/Gate", "door": "/Door"}])", R"(, "_isBonusLevel": true)", "",
         "/objects/3/components/0/_multipliers: 3 stages for 3 waves: one per wave and one after the last are needed"},
        {"a kind without a template", R"([{"zombies": [{"type": "Fast", "count": 1}], "gates": "/Gate", "door": "/Door"}])",
         R"(, "_isBonusLevel": true)", "",
         "/objects/2/components/0/_waves/0/zombies/0/type: the enemy generator has no template for Fast"},
        {"no words", kTwoWaves, "", R"(, {"name": "Silent", "components": [{"type": "Text"},
            {"type": "ScreenWords", "_positiveWords": [], "_textMesh": "."}]})",
         "/objects/6/components/1/_positiveWords: needs at least one word of praise"},
        {"no coins", kTwoWaves, "", R"(, {"name": "Poor", "components": [{"type": "MoneyDrop", "_coin": "templates/coin.json",
            "_count": 0}]})", "/objects/6/components/0/_count: 0 is out of range"},
    };
    for (const BadCase& c : cases) {
        const std::vector<std::string> errors = Check(c);
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(errors.empty()) << c.what << ": " << (errors.empty() ? "" : errors.front());
            continue;
        }
        // Exactly one error is allowed, so a bad value must not set off further messages
        // elsewhere. The assertion also guards the access to the first error below it.
        ASSERT_EQ(errors.size(), 1u) << c.what << ": " << (errors.empty() ? "none" : errors.front());
        // Only the beginning has to match, which lets the unknown kind case leave out the list of
        // names that follows "expected one of".
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << c.what << ": " << errors[0];
    }
    // Kept out of the table because it expects several errors. They are compared in full and in
    // order: the repeated kind first, then the missing one, then the range, although the range
    // fault comes earlier in the list than the repeated HP.
    const std::vector<std::string> errors = Check({"upgrades", kTwoWaves, "", upgrades.c_str(), ""});
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "/objects/6/components/0/_upgradeStructs/2/type: a second HP upgrade",
                          "/objects/6/components/0/_upgradeStructs: no CRIT upgrade (each of HP, SPEED, AIM and CRIT needs one)",
                          "/objects/6/components/0/_upgradeStructs/1/minimumUPGValue: the minimum 7 is above the maximum 5"}));
}

}  // namespace
}  // namespace game::testing
