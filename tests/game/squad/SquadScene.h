#pragma once

#include <string>
#include <vector>

#include "game/combat/Body.h"
#include "game/combat/Bullet.h"
#include "game/combat/Gun.h"
#include "game/combat/TargetAIM.h"
#include "game/player/CharacterAnimation.h"
#include "game/squad/Ally.h"
#include "game/squad/SquadController.h"
#include "game/squad/SquadMember.h"
#include "host/animation/Animator.h"
#include "host/content/ContentHarness.h"
#include "host/core/Transform.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/physics/BoxCollider.h"

namespace game::testing {

/// One captive of a SquadScene, guarded by the named guards ("GuardA").
struct Captive {
    explicit Captive(std::string name = "Captive", std::string position = "[4, 0, 0]",
                     std::vector<std::string> guards = {})
        : name(std::move(name)), position(std::move(position)), guards(std::move(guards)) {}
    std::string name;
    std::string position;
    std::vector<std::string> guards;
};

/// A 40 × 40 baked floor (layer 6) with a player at the origin (layer 8), guards (plain bodies
/// of 1 hit point far off), a squad controller and captives on layer 14 that join onto layer 15.
/// Each captive carries an agent, a model with a body and a weapon animator, a hand, an
/// animation wrapper, a target search for layer 9 (radius 8, every 0.1 s) and an ally with the
/// gun record "guns/rifle.json" (stand "Stand", aim "Aim", reload "Reload"; bullets fly +z and
/// hit layer-9 triggers). `rifle` holds the record's parameters.
struct SquadScene : host::testing::ContentHarness {
    static constexpr int kCaptiveLayer = 14;
    static constexpr int kJoinedLayer = 15;

    explicit SquadScene(const std::vector<Captive>& captives, const std::vector<std::string>& guards = {},
                        const std::string& extra = "",
                        const std::string& rifle = R"("fireRate": 5, "damage": 1, "magazineCount": 100,
                            "currentMagazineCount": 100, "ammoCount": -1, "currentAmmoCount": -1, "reloadTime": 1)") {
        world.GetTime().SetFrameTime(1.0f / 60);
        world.GetTime().SetFixedDeltaTime(1.0f / 60);
        folder.Write("templates/bullet.json", R"({"name": "Bullet", "layer": 12, "components": [
            {"type": "Rigidbody", "_isKinematic": true, "_useGravity": false},
            {"type": "SphereCollider", "_radius": 0.05, "_isTrigger": true},
            {"type": "Bullet", "_layer": 512, "_speed": 0.5}]})");
        folder.Write("templates/rifle.json", R"({"name": "Rifle", "components": [{"type": "Gun", "_firePoint": "Muzzle"}],
            "children": [{"name": "Muzzle", "position": [0, 0, 0.5]}]})");
        folder.Write("guns/rifle.json", R"({"type": "GunItem", "name": "rifle", "gun": "templates/rifle.json",
            "bullet": "templates/bullet.json", "parametrs": {"standAnimationName": "Stand", "aimAnimationName": "Aim",
            "reloadAnimationName": "Reload", )" + rifle + "}}");
        std::string objects = R"(
            {"name": "Floor", "layer": 6, "position": [0, -0.25, 0],
             "components": [{"type": "BoxCollider", "_size": [40, 0.5, 40]}, {"type": "NavigationArea"}]},
            {"name": "Player", "layer": 8, "position": [0, 0, 0]},
            {"name": "Squad", "components": [{"type": "SquadController", "global": false}]})";
        for (std::size_t i = 0; i < guards.size(); ++i) {
            objects += R"(, {"name": ")" + guards[i] + R"(", "position": [-15, 0, )" + std::to_string(-15 + 3 * int(i)) +
                       R"(], "components": [{"type": "Body", "_hpCount": 1}]})";
        }
        for (const Captive& c : captives) {
            std::string list;
            for (const std::string& g : c.guards) list += (list.empty() ? "\"/" : ", \"/") + g + "\"";
            objects += R"(, {"name": ")" + c.name + R"(", "tag": "SquadMember", "layer": 14, "position": )" + c.position +
                       R"(, "components": [
                {"type": "NavMeshAgent", "_speed": 4},
                {"type": "CharacterAnimation", "global": false, "_animator": "Model", "_weaponAnimator": "Model/Weapon"},
                {"type": "TargetAIM", "_layer": 512, "_searchRadius": 8},
                {"type": "Ally", "_gunItem": "guns/rifle.json", "_characterAnimation": ".", "_targetAIM": ".",
                 "_weaponKeeper": "Hand"},
                {"type": "SquadMember", "_targetLayer": 15, "_target": "/Player", "_ally": ".", "_agent": ".",
                 "_zombieKillToRecrute": [)" + list + R"(]}],
              "children": [{"name": "Model", "components": [{"type": "Animator"}],
                            "children": [{"name": "Weapon", "components": [{"type": "Animator"}]}]},
                           {"name": "Hand", "position": [0, 1, 0.3]}]})";
        }
        folder.Write("scenes/squad.json", R"({"objects": [)" + objects + extra + "]}");
        LoadNow("scenes/squad.json");
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        squad = &Find<SquadController>("Squad");
    }

    SquadController* squad = nullptr;

    SquadMember& Member(const std::string& name = "Captive") { return Find<SquadMember>(name); }
    Ally& AllyOf(const std::string& name = "Captive") { return Find<Ally>(name); }
    host::NavMeshAgent& Agent(const std::string& name = "Captive") { return Find<host::NavMeshAgent>(name); }
    host::Vector3 At(const std::string& name) { return world.Find(name)->GetTransform().Position(); }
    void Kill(const std::string& name) { Find<Body>(name).TakeDamage(1, 0, 0); }
    /// The weapon states played on the captive's weapon animator, oldest first.
    std::vector<std::string> WeaponStates(const std::string& name = "Captive") {
        std::vector<std::string> states;
        const host::Animator* weapon = world.Find(name)->GetTransform().Find("Model/Weapon")->GetGameObject().GetComponent<host::Animator>();
        for (const auto& c : weapon->History()) {
            // The rifle has no recoil state: its shots play the empty name.
            if (c.kind == host::AnimatorChange::Kind::Play && !c.name.empty()) states.push_back(c.name);
        }
        return states;
    }
    /// A standing enemy: `hitPoints` with a man-sized trigger box on layer 9.
    host::GameObject& Enemy(const std::string& name, host::Vector3 position, int hitPoints = 1000) {
        host::GameObject& o = world.CreateGameObject(name);
        o.SetLayer(9);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<host::BoxCollider>();
        box.SetSize({1, 2, 1});
        box.SetCenter({0, 1, 0});
        box.SetTrigger(true);
        o.AddComponent<Body>().SetHitPoints(static_cast<float>(hitPoints));
        return o;
    }
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& o : world.Objects()) n += o->Name() == name && !o->IsDestroying();
        return n;
    }
};

}  // namespace game::testing
