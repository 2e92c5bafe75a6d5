#pragma once

#include <string>

#include "host/content/ContentFolder.h"

namespace game::testing {

/// Writes a small tutorial to `folder`: "scenes/tutorial.json" with the stages `stages` (a JSON
/// list of ZombieTutorStruct), two doors, spawn points and gates ("Door<i>", "Spawn<i>",
/// "Gate<i>"), the player ("Player", layer 8, with a Shooter), the camera follower ("Camera"),
/// the controls ("Controls"), the showcase labels ("Name", "Info"), a renderer of the
/// environment ("Wall") and a backdrop ("Backdrop"), praise words ("Words") and the tutorial
/// ("Tutorial", `_count` 2, camera offset (0, 0, 3), `_height` 0). Stage templates: "walker"
/// (scale 1) and "big" (scale 2), dormant zombies of one hit point. `extra` adds objects; with
/// `ownManager` the scene carries its own game manager, else the level UI template of
/// GameHarness ("UI") with the tutorial's start control.
inline void WriteTutorial(host::testing::ContentFolder& folder, const std::string& stages, const std::string& extra = "",
                          bool ownManager = true) {
    folder.Write("templates/bite.json", R"({"name": "Bite", "components": [{"type": "MeleeAttack"}]})");
    const std::string zombie = R"(, "components": [{"type": "NavMeshAgent"}, {"type": "Body", "_hpCount": 1},
        {"type": "EnemyFollower"}, {"type": "EnemyAttacker"}, {"type": "EnemyTargetCapturing"},
        {"type": "EnemyController", "_enemyFollower": ".", "_enemyAttacker": ".", "_enemyTargetCapturing": ".",
         "_body": ".", "_defaultAttackTemplate": "templates/bite.json"}]})";
    folder.Write("templates/walker.json", R"({"name": "Walker")" + zombie);
    folder.Write("templates/big.json", R"({"name": "Big", "scale": [2, 2, 2])" + zombie);
    const std::string managers = ownManager ? R"({"name": "Managers", "components": [{"type": "GameManager", "global": false}]},)"
                                            : R"({"template": "templates/ui.json", "components": [{"type": "LevelStarter", "_tutor": true}]},)";
    folder.Write("scenes/tutorial.json", R"({"name": "Tutorial", "objects": [)" + managers + R"(
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [100, 1, 100]}]},
        {"name": "Player", "layer": 8, "position": [0, 1, -10], "components": [{"type": "BoxCollider"}, {"type": "Shooter"}]},
        {"name": "Camera", "position": [0, 10, -20], "components": [{"type": "Follower", "target": "/Player", "offset": [0, 10, -10]}]},
        {"name": "Controls"},
        {"name": "Name", "active": false, "components": [{"type": "Text"}]},
        {"name": "Info", "active": false, "components": [{"type": "Text"}]},
        {"name": "Wall", "components": [{"type": "Renderer"}]},
        {"name": "Backdrop", "active": false},
        {"name": "Words", "components": [{"type": "Text"}, {"type": "ScreenWords", "_positiveWords": ["Nice!"], "_textMesh": "."}]},
        {"name": "Door0"}, {"name": "Door1"}, {"name": "Gate0"}, {"name": "Gate1"},
        {"name": "Spawn0", "position": [5, 0, 5], "rotation": [0, 180, 0]}, {"name": "Spawn1", "position": [-5, 0, 20]},
        {"name": "Tutorial", "components": [{"type": "TutorialScene", "global": false, "_zombies": )" +
                                 stages + R"(,
            "_player": "/Player", "_battleCanvas": "/Controls", "_doors": ["/Door0", "/Door1"],
            "_spawnPoints": ["/Spawn0", "/Spawn1"], "_cameraTranslator": "/Camera", "_height": 0, "_cameraOffset": [0, 0, 3],
            "_nameText": "/Name", "_infoText": "/Info", "_gates": ["/Gate0", "/Gate1"], "_gatesTargetPos": 3,
            "_gatesZeroPos": 0, "_env": ["/Wall", null], "_effectBackground": ["/Backdrop"], "_shooter": "/Player",
            "_screenWords": "/Words"}]})" + extra + "]}");
}

}  // namespace game::testing
