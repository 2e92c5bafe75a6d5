/*
 * Runs the content check over a set of faulty boss templates, without loading a scene or stepping
 * a world. Each case supplies the controller's fields, which are placed in an otherwise complete
 * boss file beside a shared set of action templates. The check must then give exactly one error
 * that names the file, the JSON pointer and the expected words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/content/ContentFolder.h"
#include "host/content/ContentLibrary.h"

namespace game::testing {
namespace {

TEST(BossContent, TheCheckNamesFileAndPointerOfEveryBadBossTemplate) {
    struct Case {
        const char* name;
        // Pasted after a comma and before the closing brace, so it needs at least one field and no
        // comma at either end.
        const char* controller;  // fields of the boss's controller
        // Starts with components/2 because the controller is the third component, after the body
        // and the money drop. An entry in a list adds its own index.
        const char* pointer;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"no idle", R"("_attackRange": ["templates/idle.json"])", "/components/2/_idle", ""},
        {"random mode without long-range actions", R"("_idle": "templates/idle.json", "_attackMelee": ["templates/idle.json"])",
         "/components/2/_attackRange", "long-range"},
        {"sequence mode without actions", R"("_idle": "templates/idle.json", "_sequence": true)",
         "/components/2/_sequenceAttacks", "at least one"},
        {"an action template without an action", R"("_idle": "templates/empty.json", "_attackRange": ["templates/idle.json"])",
         "/components/2/_idle", "carries 0 boss actions"},
        {"an action template with two", R"("_idle": "templates/idle.json", "_attackRange": ["templates/two.json"])",
         "/components/2/_attackRange/0", "carries 2 boss actions"},
        {"an attack point past the list", R"("_idle": "templates/idle.json", "_attackPoints": ["."], "_sequence": true,
            "_sequenceAttacks": ["templates/idle.json", "templates/spew.json"])",
         "/components/2/_sequenceAttacks/1", "attack point 1, outside the 1"},
        {"an attack-point action as the appear", R"("_idle": "templates/idle.json", "_appear": "templates/spew.json",
            "_attackRange": ["templates/idle.json"])",
         "/components/2/_appear", "attack point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::testing::ContentFolder folder;
        folder.Write("game.json", R"({"scenes": []})");
        folder.Write("templates/coin.json", R"({"name": "Coin", "components": [{"type": "TakebleObject"}]})");
        folder.Write("templates/idle.json", R"({"name": "Idle", "components": [{"type": "BossIdle"}]})");
        folder.Write("templates/empty.json", R"({"name": "Empty"})");
        // The second action sits on a child, so the count of 2 shows that children are searched
        // too.
        folder.Write("templates/two.json", R"({"name": "Two", "components": [{"type": "BossIdle"}],
            "children": [{"name": "More", "components": [{"type": "BossLazerAttack"}]}]})");
        folder.Write("templates/spit.json", R"({"name": "Spit", "components": [{"type": "ParticleSystem"}]})");
        // This action asks for point 1, the second in the list, so a boss with a single attack
        // point is one short.
        folder.Write("templates/spew.json", R"({"name": "Spew", "components": [{"type": "BossSpewAttack",
            "_effect": "templates/spit.json", "_actionPointIndex": 1}]})");
        folder.Write("templates/boss.json", std::string(R"({"name": "Boss", "components": [
            {"type": "Body", "_hpCount": 10}, {"type": "MoneyDrop", "_coin": "templates/coin.json"},
            {"type": "BossController", "_body": ".", "_moneyDrop": ".", )") +
                                                c.controller + "}]}");
        std::vector<std::string> errors;
        for (const auto& e : host::CheckContent(folder.Dir())) errors.push_back(e.ToString());
        // A second error would mean that the shared templates are at fault or that one mistake is
        // reported twice. Failing here ends the whole test, so later cases do not run.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        // The closing colon makes the pointer match in full; without it, an error at
        // _attackRange/0 would also pass for _attackRange.
        EXPECT_NE(errors[0].find("templates/boss.json: " + std::string(c.pointer) + ":"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace game::testing
