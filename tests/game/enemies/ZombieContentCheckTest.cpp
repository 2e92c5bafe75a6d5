/*
 * Feeds small content folders to the content check and compares its messages, without starting a
 * game. Most cases build a zombie template from a shared helper and leave out or spoil one thing;
 * the others write a single faulty attack or detector. Check puts each file into a fresh folder
 * beside two valid helper templates and returns the errors as text. A final test makes sure that a
 * complete zombie, also when placed in a scene, yields no error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/content/ContentFolder.h"
#include "host/content/ContentLibrary.h"

namespace game::testing {
namespace {

// A zombie template: `components` come first, then follower, attacker, range watch (with
// `capturing` fields) and the controller, which names `attack` as its first kind (none when
// empty) and has `controller` fields.
std::string ZombieTemplate(const std::string& components, const std::string& attack = "templates/bite.json",
                           const std::string& controller = "", const std::string& capturing = "") {
    // An empty name drops the field altogether instead of writing an empty path, so the check sees
    // it as not set.
    const std::string first = attack.empty() ? "" : R"(, "_defaultAttackTemplate": ")" + attack + "\"";
    // The given components stand directly before the follower, so a non-empty text must end with a
    // comma, as kBody and kAgent do. Their number shifts the later indexes: with one component
    // ahead the controller is number 4, with two it is number 5 and the range watch number 4.
    return R"({"name": "Z", "components": [)" + components + R"(
        {"type": "EnemyFollower"}, {"type": "EnemyAttacker"}, {"type": "EnemyTargetCapturing")" + capturing + R"(},
        {"type": "EnemyController", "_enemyFollower": ".", "_enemyAttacker": ".", "_enemyTargetCapturing": ".")" +
           first + controller + "}]}";
}

const std::string kBody = R"({"type": "Body", "_hpCount": 3},)";
const std::string kAgent = R"({"type": "NavMeshAgent"},)";

std::vector<std::string> Check(const std::string& rel, const std::string& json) {
    host::testing::ContentFolder folder;
    // Bite is a valid attack for the zombies to name. Plain carries no special component, so it
    // serves as the wrong template where a Bullet or a Rigidbody is required.
    folder.Write("templates/bite.json", R"({"name": "Bite", "components": [{"type": "MeleeAttack"}]})");
    folder.Write("templates/plain.json", R"({"name": "Plain"})");
    // No scene is listed, so the errors found show that templates are checked even when nothing
    // places them.
    folder.Write("game.json", R"({"scenes": []})");
    folder.Write(rel, json);
    std::vector<std::string> out;
    for (const auto& e : host::CheckContent(folder.Dir())) out.push_back(e.ToString());
    return out;
}

TEST(ZombieContent, TheCheckNamesFileAndPointerOfEachMistake) {
    struct Case {
        const char* name;
        std::string file;
        std::string json;
        // Compared as a part of the message, so it may stop early: the unknown detector type gives
        // only the file and pointer.
        std::string error;
    };
    const std::vector<Case> cases{
        {"no body", "templates/z.json", ZombieTemplate(kAgent),
         "templates/z.json: /components/4: EnemyController needs Body on its object"},
        {"no agent", "templates/z.json", ZombieTemplate(kBody),
         "templates/z.json: /components/4: EnemyController needs NavMeshAgent on its object"},
        {"no first attack kind", "templates/z.json", ZombieTemplate(kBody + kAgent, ""),
         "templates/z.json: /components/5/_defaultAttackTemplate: _defaultAttackTemplate must be set"},
        {"unknown detector type", "templates/d.json",
         R"({"name": "D", "components": [{"type": "EnemyTargetDetector", "_enemyController": null, "_type": "Fly"}]})",
         "templates/d.json: /components/0/_type"},
        {"a detector without its controller", "templates/d.json",
         R"({"name": "D", "components": [{"type": "EnemyTargetDetector", "_type": "Wait"}]})",
         "templates/d.json: /components/0/_enemyController: _enemyController must be set"},
        {"a far attack without its bullet", "templates/far.json",
         R"({"name": "F", "components": [{"type": "FarAttack", "_count": 3}]})",
         "templates/far.json: /components/0/_bullet: _bullet must be set"},
        {"a far attack whose bullet is no bullet", "templates/far.json",
         R"({"name": "F", "components": [{"type": "FarAttack", "_bullet": "templates/plain.json"}]})",
         "templates/far.json: /components/0/_bullet: templates/plain.json carries no Bullet"},
        {"scissors without a projectile", "templates/s.json",
         R"({"name": "S", "components": [{"type": "ScissorsAttack"}]})",
         "templates/s.json: /components/0/_scissorsTemplate: _scissorsTemplate must be set"},
        {"a lobbed object without a rigid body", "templates/t.json",
         R"({"name": "T", "components": [{"type": "TopAttack", "_throwObjectTemplate": "templates/plain.json"}]})",
         "templates/t.json: /components/0/_throwObjectTemplate: templates/plain.json carries no Rigidbody"},
        {"a negative capture distance", "templates/z.json",
         ZombieTemplate(kBody + kAgent, "templates/bite.json", "", R"(, "_captureDistance": -1)"),
         "templates/z.json: /components/4/_captureDistance: -1 is out of range"},
        {"a negative cooldown", "templates/z.json", ZombieTemplate(kBody + kAgent, "templates/bite.json", R"(, "_attackReload": -0.5)"),
         "templates/z.json: /components/5/_attackReload: -0.5 is out of range"},
        {"a negative speed", "templates/z.json",
         ZombieTemplate(kBody + R"({"type": "NavMeshAgent", "_speed": -2},)"),
         "templates/z.json: /components/1/_speed: -2 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> errors = Check(c.file, c.json);
        bool found = false;
        // One matching message is enough, and further errors are tolerated; the full list is
        // printed if none matches.
        for (const std::string& e : errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << ::testing::PrintToString(errors);
    }
}

TEST(ZombieContent, ACompleteZombieAndAPlacedOneThatOverridesItPassTheCheck) {
    host::testing::ContentFolder folder;
    folder.Write("templates/bite.json", R"({"name": "Bite", "components": [{"type": "MeleeAttack"}]})");
    folder.Write("game.json", R"({"scenes": ["scenes/s.json"]})");
    folder.Write("templates/z.json", ZombieTemplate(kBody + kAgent));
    // The placed zombie repeats the controller with just one field. It passes because the
    // remaining fields come from the template; taken alone, this entry would lack its first attack
    // kind.
    folder.Write("scenes/s.json", R"({"objects": [{"template": "templates/z.json", "components": [
        {"type": "EnemyController", "_attackDelay": 0.5}]}]})");
    EXPECT_TRUE(host::CheckContent(folder.Dir()).empty());
}

}  // namespace
}  // namespace game::testing
