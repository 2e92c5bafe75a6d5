#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/combat/Body.h"
#include "game/combat/Bullet.h"
#include "game/combat/Gun.h"
#include "host/content/ContentHarness.h"
#include "host/content/Instantiate.h"
#include "host/physics/BoxCollider.h"

namespace game::testing {

inline constexpr int kEnemyLayer = 9;
inline constexpr int kEnemyMask = 1 << kEnemyLayer;

/// A firing range: a bullet template (a small kinematic trigger flying +z on layer 12, hitting
/// enemy triggers) and a gun template whose muzzle points along +z; targets are placed in code.
/// `bulletFields` is appended to the bullet's fields; `objects` are the scene's own objects and
/// `files` more content files (path, text).
struct Range : host::testing::ContentHarness {
    explicit Range(const std::string& bulletFields = "", const std::string& objects = "",
                   const std::vector<std::pair<std::string, std::string>>& files = {}) {
        // One fixed step per frame keeps step counts exact.
        world.GetTime().SetFrameTime(1.0f / 60);
        world.GetTime().SetFixedDeltaTime(1.0f / 60);
        folder.Write("templates/bullet.json", R"({"name": "Bullet", "layer": 12, "components": [
            {"type": "Rigidbody", "_isKinematic": true, "_useGravity": false},
            {"type": "SphereCollider", "_radius": 0.05, "_isTrigger": true},
            {"type": "Bullet", "_layer": )" + std::to_string(kEnemyMask) + R"(, "_speed": 0.5)" + bulletFields + R"(}]})");
        folder.Write("templates/spark.json", R"({"name": "Spark"})");
        folder.Write("templates/gun.json", R"({"name": "Gun", "components": [
            {"type": "Gun", "_firePoint": "Muzzle", "_bullet": "templates/bullet.json"}],
            "children": [{"name": "Muzzle", "position": [0, 0, 0.5]}]})");
        folder.Write("templates/marker.json", R"({"name": "Marker"})");
        for (const auto& [path, text] : files) folder.Write(path, text);
        folder.Write("scenes/range.json", R"({"objects": [)" + objects + "]}");
        LoadNow("scenes/range.json");
    }

    /// A standing target: a body of `hitPoints` with a trigger box (or a solid one).
    Body& Target(const std::string& name, host::Vector3 position, int hitPoints = 10, bool trigger = true,
                 int layer = kEnemyLayer) {
        host::GameObject& o = world.CreateGameObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<host::BoxCollider>();
        box.SetTrigger(trigger);
        Body& body = o.AddComponent<Body>();
        body.SetHitPoints(static_cast<float>(hitPoints));
        return body;
    }
    /// A solid wall on the default layer.
    void Wall(host::Vector3 position) {
        host::GameObject& o = world.CreateGameObject("Wall");
        o.GetTransform().SetPosition(position);
        o.AddComponent<host::BoxCollider>().SetSize({4, 4, 0.5f});
    }

    Bullet& Shoot(host::Vector3 from, int damage, bool critical = false) {
        Bullet* b = host::Instantiate<Bullet>(Template("templates/bullet.json"), from, host::Quaternion::Identity());
        b->Fire(damage, critical);
        return *b;
    }
    Gun& SpawnGun(std::shared_ptr<Gun::GunParametrs> params) {
        Gun* gun = host::Instantiate<Gun>(Template("templates/gun.json"), {}, host::Quaternion::Identity());
        gun->SetGunParams(std::move(params));
        return *gun;
    }
    host::Template Template(const std::string& path) {
        std::vector<host::ContentError> errors;
        host::Template t = Scenes().Content()->LoadTemplate(path, errors);
        if (!errors.empty()) throw std::runtime_error(errors.front().ToString());
        return t;
    }
    std::vector<Bullet*> Bullets() { return world.FindObjectsOfType<Bullet>(); }
};

}  // namespace game::testing
