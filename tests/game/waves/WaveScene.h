/*
 * Builds a complete wave level as JSON text in the harness's content folder and loads it, so that
 * a test needs only a short list of waves. The constructor turns that list into two matching
 * parts, the controller's wave data and the scene objects it refers to by path, so a name changed
 * in one part must change in the other. The constructor itself calls neither Init nor StartWave. A
 * test does that through `controller`, then reads the outcome through the lookups by name at the
 * end.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/combat/Body.h"
#include "game/waves/WaveController.h"
#include "host/content/ContentHarness.h"
#include "host/ui/Text.h"

namespace game::testing {

/// An arena of waves on a ground box: wave i has gate "Gate<i>" and door "Door<i>"; each wave
/// entry "Kind:n" of `waves` ("Thrower:3,Boss_1:2") places n plain zombies of that kind in the
/// area ("Z<i>_<k>", a body of one hit point counted for the wave), except bosses, which the
/// generator brings at "BossPoint". The announcement label is "Words"; the generator spawns the
/// plain zombie and boss templates ("Spawned", "Boss"); a bonus arena has a payout controller
/// ("Bonus") with multipliers 1, 2, 3, 4 and a wallet. "templates/guard.json" is an idle zombie
/// with a controller, for `extra` objects. `files` (path, text) are written last, before the scene
/// loads: templates of `extra`, or a "templates/boss.json" of a real boss.
struct WaveScene : host::testing::ContentHarness {
    // Each string of `waves` is cut at its commas, and an entry needs a number after its colon,
    // since std::stoi throws without one. An empty string gives a wave with no entries. `extra` is
    // pasted as it is behind the last object of the scene list, so it has to begin with a comma
    // when it isn't empty.
    explicit WaveScene(const std::vector<std::string>& waves, bool bonus = false, const std::string& extra = "",
                       const std::vector<std::pair<std::string, std::string>>& files = {}) {
        folder.Write("templates/zombie.json", R"({"name": "Spawned", "components": [
            {"type": "Body", "_hpCount": 1}, {"type": "ZombieKilling", "_zombieType": "Thrower", "_body": "."}]})");
        folder.Write("templates/boss.json", R"({"name": "Boss", "components": [{"type": "Body", "_hpCount": 1}]})");
        folder.Write("templates/ammo.json", R"({"name": "AmmoBox"})");
        folder.Write("templates/guard.json", R"({"name": "Guard", "components": [{"type": "NavMeshAgent"},
            {"type": "Body", "_hpCount": 1}, {"type": "EnemyFollower"}, {"type": "EnemyAttacker"},
            {"type": "EnemyTargetCapturing"},
            {"type": "EnemyController", "_enemyFollower": ".", "_enemyAttacker": ".", "_enemyTargetCapturing": ".",
             "_body": ".", "_defaultAttackTemplate": "templates/bite.json"}]})");
        folder.Write("templates/bite.json", R"({"name": "Bite", "components": [{"type": "MeleeAttack"}]})");
        std::string wavesJson, objects;
        for (std::size_t i = 0; i < waves.size(); ++i) {
            const std::string n = std::to_string(i);
            std::string entries;
            std::size_t at = 0;
            // Runs on across the entries of one wave and restarts with the next, which keeps the
            // names unique: "Thrower:2,Fast:1" as wave 0 gives Z0_0, Z0_1 and Z0_2.
            int zombie = 0;
            while (at < waves[i].size()) {
                // In "Thrower:3,Boss_1:2" the first comma is at 9, so the first entry is
                // characters 0 to 8 and the next search starts at 10. No comma follows, so the
                // second entry runs to the end at 18, and `at` becomes 19, which ends the loop.
                std::size_t comma = waves[i].find(',', at);
                if (comma == std::string::npos) comma = waves[i].size();
                const std::string entry = waves[i].substr(at, comma - at);
                const std::string kind = entry.substr(0, entry.find(':'));
                const int count = std::stoi(entry.substr(entry.find(':') + 1));
                // Bosses are listed here with their full count, although no object is placed for
                // them below.
                entries += (entries.empty() ? "" : ",") + std::string(R"({"type": ")") + kind + R"(", "count": )" +
                           std::to_string(count) + "}";
                // Searching backwards from position 0 can match only at the very start, so this
                // tests for the prefix "Boss". A bonus arena gets no placed zombies of whatever
                // kind.
                if (!bonus && kind.rfind("Boss", 0) != 0) {
                    for (int k = 0; k < count; ++k, ++zombie) {
                        objects += R"(, {"name": "Z)" + n + "_" + std::to_string(zombie) + R"(", "components": [
                            {"type": "Body", "_hpCount": 1}, {"type": "ZombieKilling", "_zombieType": ")" + kind +
                                   R"(", "_body": "."}]})";
                    }
                }
                at = comma + 1;
            }
            wavesJson += (i ? "," : "") + std::string(R"({"zombies": [)") + entries + R"(], "gates": "/Gate)" + n +
                         R"(", "door": "/Door)" + n + R"("})";
            // These pieces start with a comma because they follow the "Waves" object in the
            // scene's list.
            objects += R"(, {"name": "Gate)" + n + R"("}, {"name": "Door)" + n + R"("})";
        }
        std::string templates;
        // One template per zombie type: the slot with index 5 gets the boss and the other slots
        // share the plain zombie.
        for (int k = 0; k < kZombieTypeCount; ++k) {
            templates += std::string(k ? "," : "") + (k == 5 ? R"("templates/boss.json")" : R"("templates/zombie.json")");
        }
        const std::string bonusObjects = bonus ? R"(,
            {"name": "Bonus", "components": [{"type": "BonusLevelController", "global": false, "_multipliers": [1, 2, 3, 4],
                "_multiplierColors": [[1, 1, 1, 1], [0, 1, 0, 1], [0, 0, 1, 1], [1, 0, 0, 1]], "_multText": "Mult",
                "_ammo": "templates/ammo.json", "_boxRange": [10, 6], "_finalDash": "Dash", "_finalMoneyText": "Money",
                "_finalMultText": "Times", "_finalEqualsText": "Equals", "_finalMultedMoneyText": "Payout"}],
             "children": [{"name": "Mult", "components": [{"type": "Text", "_text": "x1"}]}, {"name": "Dash", "scale": [0, 0, 1]},
                          {"name": "Money", "components": [{"type": "Text"}]}, {"name": "Times", "components": [{"type": "Text"}]},
                          {"name": "Equals", "components": [{"type": "Text", "_text": "="}]},
                          {"name": "Payout", "components": [{"type": "Text"}]}]})"
                                               : "";
        // The ground box is 1 high and centred at -0.5, so its top lies at height 0. The label
        // starts at scale 0 with a transparent colour.
        folder.Write("scenes/waves.json", R"({"objects": [
            {"name": "Managers", "components": [{"type": "GameManager", "global": false},
                                                {"type": "Economics", "global": false, "coins": 0}]},
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [100, 1, 100]}]},
            {"name": "Player", "layer": 8, "position": [0, 1, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "BossPoint", "position": [3, 0, 7]},
            {"name": "Words", "scale": [0, 0, 0], "components": [{"type": "Text", "_color": [1, 1, 1, 0]},
                {"type": "ScreenWords", "_positiveWords": ["Nice!"], "_textMesh": "."}]},
            {"name": "Generator", "components": [{"type": "EnemyGenerator", "_enemyTemplates": [)" +
                                                        templates + R"(],
                "_spawnDelay": 0.1, "_radius": 5, "_player": "/Player", "_height": 2, "_groundLayer": 1, "_rayLayer": 4294967295}]},
            {"name": "Waves", "components": [{"type": "WaveController", "global": false, "_enemyGenerator": "/Generator",
                "_screenWords": "/Words", "_bossSpawnPoint": "/BossPoint", "_isBonusLevel": )" +
                                                    (bonus ? "true" : "false") + R"(, "_lowerOffset": 0, "_higherOffset": 3,
                "_waves": [)" + wavesJson + "]}]}" + objects + bonusObjects + extra + "]}");
        // Comes after the default templates so that an entry with the same path replaces the one
        // written above, and before the load, which reads the folder.
        for (const auto& [path, text] : files) folder.Write(path, text);
        LoadNow("scenes/waves.json");
        // A content error marks the test as failed but doesn't stop it, so the lookup below still
        // runs.
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        controller = &Find<WaveController>("Waves");
    }

    // Points at the component inside the loaded scene. The fixture doesn't own it, so it must not
    // be used once that object is gone.
    WaveController* controller = nullptr;

    std::string Words() { return Find<host::Text>("Words").GetText(); }
    float Y(const std::string& name) { return world.Find(name)->GetTransform().Position().y; }
    // One point of damage kills the plain zombies because they have a single hit point. A body
    // with more would only be hurt.
    void Kill(const std::string& name) { Find<Body>(name).TakeDamage(1, 0, 0); }
    // Skips objects already marked for destruction, which stay in the world's list until the frame
    // ends.
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& o : world.Objects()) n += o->Name() == name && !o->IsDestroying();
        return n;
    }
};

}  // namespace game::testing
