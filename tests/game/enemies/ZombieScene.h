#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/combat/Body.h"
#include "game/enemies/EnemyAttacker.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyFollower.h"
#include "game/enemies/EnemyTargetCapturing.h"
#include "host/animation/Animator.h"
#include "host/content/ContentHarness.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace game::testing {

/// Layers of the zombie scenes.
inline constexpr int kFloorMask = 1 << 6;
inline constexpr int kWallMask = 1 << 7;
inline constexpr int kPlayerMask = 1 << 8;

/// One zombie of a ZombieScene: each string is appended to the fixed fields of its component.
struct ZombieParts {
    std::string name = "Zombie";
    std::string position = "[0, 0, 6]";
    /// Fields of the detector (after its references); "none" leaves the detector out.
    std::string detector = "none";
    std::string capturing;
    std::string attacker;
    std::string controller;
    /// Extra components and children of the zombie's root, each with a leading comma.
    std::string components;
    std::string children;
};

/// A 60 × 60 floor (layer 6, baked for navigation) with a camera shaker, a player ("Player",
/// layer 8, at `playerAt`) carrying a body of 100 hit points, a trigger sphere and a solid
/// capsule, the attack
/// kind templates the zombies use, and the zombies. A zombie captures within 2 units with a view
/// ray that walls (layer 7) block; its default attack is a 10-point blow ("templates/melee.json").
struct ZombieScene : host::testing::ContentHarness {
    host::GameObject* player = nullptr;
    Body* playerBody = nullptr;

    /// Extra template files: (path, JSON).
    using Files = std::vector<std::pair<std::string, std::string>>;

    explicit ZombieScene(const std::vector<ZombieParts>& zombies, const std::string& playerAt = "[0, 0, 0]",
                         const std::string& extraObjects = "")
        : ZombieScene({}, zombies, playerAt, extraObjects) {}

    ZombieScene(const Files& files, const std::vector<ZombieParts>& zombies, const std::string& playerAt = "[0, 0, 0]",
                const std::string& extraObjects = "") {
        for (const auto& [path, json] : files) folder.Write(path, json);
        folder.Write("templates/melee.json", R"({"name": "Melee", "components": [{"type": "MeleeAttack", "_damage": 10}]})");
        folder.Write("templates/heavy.json", R"({"name": "Heavy", "components": [{"type": "MeleeAttack", "_damage": 25}]})");
        std::string objects = R"(
            {"name": "Camera", "tag": "MainCamera", "position": [0, 10, -10], "components": [{"type": "Camera"}, {"type": "CameraShaker"}]},
            {"name": "Floor", "layer": 6, "position": [0, -0.25, 0],
             "components": [{"type": "BoxCollider", "_size": [60, 0.5, 60]}, {"type": "NavigationArea"}]},
            {"name": "Player", "tag": "Player", "layer": 8, "position": )" + playerAt + R"(, "components": [
                {"type": "Body", "_hpCount": 100},
                {"type": "SphereCollider", "_isTrigger": true, "_radius": 0.5, "_center": [0, 1, 0]},
                {"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]}]})";
        for (const ZombieParts& z : zombies) objects += ",\n" + Zombie(z);
        objects += extraObjects;
        folder.Write("scenes/zombies.json", R"({"objects": [)" + objects + "]}");
        UseContent();
        LoadNow("scenes/zombies.json");
        player = world.Find("Player");
        playerBody = player->GetComponent<Body>();
    }

    static std::string Zombie(const ZombieParts& z) {
        std::string detector;
        if (z.detector != "none") {
            detector = R"(, {"type": "EnemyTargetDetector", "_agent": ".", "_animator": "Model", "_enemyController": ".",
                "_layer": 256, "_obstacleLayer": 128, "_searchRadius": 20)" + z.detector + "}";
        }
        return R"({"name": ")" + z.name + R"(", "layer": 9, "position": )" + z.position + R"(, "components": [
            {"type": "NavMeshAgent", "_speed": 3},
            {"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]},
            {"type": "Body", "_hpCount": 5},
            {"type": "EnemyFollower"},
            {"type": "EnemyAttacker", "_defaultPoints": ["Hand", "Hand"])" + z.attacker + R"(},
            {"type": "EnemyTargetCapturing", "_captureDistance": 2, "_raycastMask": 448, "_targetMask": 256,
             "_blockByObstacles": true)" + z.capturing + R"(},
            {"type": "EnemyController", "_animator": "Model", "_enemyFollower": ".", "_enemyAttacker": ".",
             "_enemyTargetCapturing": ".", "_body": ".", "_defaultAttackTemplate": "templates/melee.json",
             "_attackType": "Hit")" + z.controller + "}" + detector + z.components + R"(],
            "children": [{"name": "Model", "components": [{"type": "Animator"}]}, {"name": "Hand", "position": [0, 1, 0.5]})" +
               z.children + "]}";
    }

    host::GameObject& Object(const std::string& name) {
        host::GameObject* o = world.Find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    EnemyController& Controller(const std::string& zombie = "Zombie") { return *Object(zombie).GetComponent<EnemyController>(); }
    EnemyAttacker& Attacker(const std::string& zombie = "Zombie") { return *Object(zombie).GetComponent<EnemyAttacker>(); }
    EnemyFollower& Follower(const std::string& zombie = "Zombie") { return *Object(zombie).GetComponent<EnemyFollower>(); }
    EnemyTargetCapturing& Capturing(const std::string& zombie = "Zombie") {
        return *Object(zombie).GetComponent<EnemyTargetCapturing>();
    }
    host::Animator& Animator(const std::string& zombie = "Zombie") {
        return *Object(zombie).GetTransform().Find("Model")->GetGameObject().GetComponent<host::Animator>();
    }
    /// The values written to "animation", oldest first.
    std::vector<int> Animations(const std::string& zombie = "Zombie") {
        std::vector<int> values;
        for (const auto& c : Animator(zombie).HistoryOf("animation")) values.push_back(static_cast<int>(c.value));
        return values;
    }
    int Hp() const { return playerBody->CurrentHitPoints(); }
    void MovePlayer(host::Vector3 to) { player->GetTransform().SetPosition(to); }
    host::Vector3 At(const std::string& name) { return Object(name).GetTransform().Position(); }
};

}  // namespace game::testing
