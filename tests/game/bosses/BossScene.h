#pragma once

#include <string>
#include <vector>

#include "game/bosses/BossController.h"
#include "game/bosses/CircleFillIndicator.h"
#include "game/combat/Body.h"
#include "host/animation/Animator.h"
#include "host/content/ContentHarness.h"

namespace game::testing {

/// A boss ("Boss" at the origin: a body of `bossHp`, coins, an animator on "Model", attack points
/// "Hand" (index 0) and "Mouth" (index 1)) whose BossController takes `controller`'s fields, a player
/// ("Player" on layer 8 at `player`, 100 hit points, a capsule), the shared markers ("Circle"
/// tagged "RadialIndicator" with its "Fill", "Cracks" tagged "RadialCracks"; `markers` false leaves
/// them out), a camera with a shaker and a ground slab. `extra` adds scene roots (each with a leading
/// comma), `playerComponents` components of the player. Write action templates before building.
struct BossScene : host::testing::ContentHarness {
    static constexpr int kPlayerLayer = 8;

    void Build(const std::string& controller, host::Vector3 player = {0, 0, 10}, bool markers = true,
               int bossHp = 100, const std::string& extra = "", const std::string& playerComponents = "") {
        folder.Write("templates/coin.json", R"({"name": "Coin", "components": [{"type": "TakebleObject"}]})");
        const std::string markerObjects = markers ? R"(,
            {"name": "Circle", "tag": "RadialIndicator", "scale": [0, 0, 0],
             "components": [{"type": "CircleFillIndicator", "_activeTransform": "Fill"}],
             "children": [{"name": "Fill", "scale": [0, 0, 0]}]},
            {"name": "Cracks", "tag": "RadialCracks", "scale": [0, 0, 0]})"
                                                  : "";
        folder.Write("scenes/boss.json", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraShaker"}]},
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [200, 1, 200]}]},
            {"name": "Player", "layer": 8, "position": [)" +
                                                 Vec(player) + R"(], "components": [{"type": "Body", "_hpCount": 100},
                {"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]})" +
                                                 playerComponents + R"(]},
            {"name": "Boss", "layer": 9, "components": [
                {"type": "Body", "_hpCount": )" + std::to_string(bossHp) +
                                                 R"(, "_moneyDrop": "."},
                {"type": "MoneyDrop", "_coin": "templates/coin.json", "_count": 1},
                {"type": "BossController", "_animator": "Model", "_body": ".", "_moneyDrop": ".",
                 "_attackPoints": ["Hand", "Mouth"], "_target": "/Player")" +
                                                 controller + R"(}],
             "children": [{"name": "Model", "components": [{"type": "Animator", "_parameters": [{"name": "animation", "kind": "Int"}]}]},
                          {"name": "Hand", "position": [0.8, 1.5, 0.5]}, {"name": "Mouth", "position": [0, 2, 1]}]})" +
                                                 markerObjects + extra + "]}");
        LoadNow("scenes/boss.json");
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        boss = &Find<BossController>("Boss");
    }

    static std::string Vec(host::Vector3 v) {
        return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
    }

    BossController* boss = nullptr;

    Body& Player() { return Find<Body>("Player"); }
    host::Transform& BossAt() { return world.Find("Boss")->GetTransform(); }
    int Code() { return Find<host::Animator>("Model").GetInteger("animation"); }
    float CircleSize() { return world.Find("Circle")->GetTransform().LocalScale().x; }
    float FillSize() { return world.Find("Fill")->GetTransform().LocalScale().x; }
    float CracksSize() { return world.Find("Cracks")->GetTransform().LocalScale().x; }
    host::Vector3 CirclePos() { return world.Find("Circle")->GetTransform().Position(); }
    host::Vector3 CracksPos() { return world.Find("Cracks")->GetTransform().Position(); }
    double Now() { return world.GetTime().GameTime(); }
};

}  // namespace game::testing
