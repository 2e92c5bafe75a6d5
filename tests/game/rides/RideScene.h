#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/BundledContent.h"
#include "game/combat/Body.h"
#include "game/core/GameManager.h"
#include "game/core/Log.h"
#include "game/rides/CarRiding.h"
#include "game/rides/RideController.h"
#include "host/content/ContentHarness.h"
#include "host/services/Logger.h"
#include "host/ui/Slider.h"

namespace game::testing {

/// What a ride scene is made of.
struct RideSetup {
    float runnerSpeed = 2.5f;   // the car cruises at 3
    int runnerHitPoints = 1000;  // endless fire wears them down slowly
    float spawnDelay = 0.5f;
    float endZ = 1000;           // where the end trigger stands
    float floorStartZ = -60;     // the road's near end (the spawn line starts 16 behind the car)
    int members = 0;             // squad members beside the car; none: no squad at all
    std::string extra;           // more objects
};

/// The bundled player, level interface, camera rig and car on a straight road along +z, with a
/// ride controller, an end trigger and a runner of our own ("templates/runner.json": a chasing
/// body on the enemy layer, tagged "Enemy"). The car stands at the origin, the player 8 units
/// behind it; squad members stand beside the car, recruited at once.
struct RideScene : host::testing::ContentHarness {
    RideController* ride = nullptr;
    CarRiding* car = nullptr;
    host::GameObject* player = nullptr;
    std::shared_ptr<host::MemoryLogSink> log = std::make_shared<host::MemoryLogSink>();
    std::vector<bool> won;
    std::vector<bool> lost;

    explicit RideScene(const RideSetup& s = {}) {
        const std::filesystem::path source = std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content";
        for (const char* dir : {"templates", "materials", "guns"}) {
            if (std::filesystem::exists(source / dir)) {
                std::filesystem::copy(source / dir, folder.Dir() / dir, std::filesystem::copy_options::recursive);
            }
        }
        std::string game = BundledFile("game.json");
        const std::size_t list = game.find("\"scenes\"");
        game.replace(list, game.find(']', list) + 1 - list, R"("scenes": ["scenes/ride.json"])");
        folder.Write("game.json", game);
        folder.Write("templates/runner.json", R"({"name": "Runner", "tag": "Enemy", "layer": "Enemy", "components": [
            {"type": "NavMeshAgent", "_speed": )" + std::to_string(s.runnerSpeed) + R"(, "_acceleration": 20, "_radius": 0.4, "_height": 1.8},
            {"type": "CapsuleCollider", "_isTrigger": true, "_radius": 0.5, "_height": 2, "_center": [0, 1, 0]},
            {"type": "Body", "_hpCount": )" + std::to_string(s.runnerHitPoints) + R"(},
            {"type": "ZombieFollowController"}],
            "children": [{"name": "Model", "components": [{"type": "Animator"}]}]})");
        std::string members = s.members ? R"(, {"name": "Squad", "components": [{"type": "SquadController", "global": false}]})" : "";
        for (int i = 0; i < s.members; ++i) members += Member(i);
        const float floorLength = 1200 - s.floorStartZ;
        folder.Write("scenes/ride.json", R"({"objects": [
            {"name": "Managers", "components": [{"type": "GameManager", "global": false}]},
            {"template": "templates/level_ui.json", "children": [{"name": "RideControls", "active": false, "children": [
                {"name": "Aim", "components": [{"type": "RectTransform"}, {"type": "Slider", "_value": 0.5}]}]}]},
            {"name": "Floor", "tag": "Ground", "position": [0, -0.25, )" + std::to_string(s.floorStartZ + floorLength / 2) + R"(],
             "components": [{"type": "BoxCollider", "_size": [16, 0.5, )" + std::to_string(floorLength) + R"(]}, {"type": "NavigationArea"}]},
            {"template": "templates/player.json", "position": [0, 0, -8], "components": [
                {"type": "JoystickMovement", "_joystick": "/LevelUI/Controls/Joystick"},
                {"type": "JoystickRotation", "_joystick": "/LevelUI/Controls/Joystick"},
                {"type": "WeaponEquipment", "_weaponPresenters": ["/LevelUI/Controls/WeaponBar/Slot0",
                    "/LevelUI/Controls/WeaponBar/Slot1", "/LevelUI/Controls/WeaponBar/Slot2"]},
                {"type": "CapsuleCollider", "_isTrigger": true, "_radius": 0.5, "_height": 2, "_center": [0, 1, 0]}],
             "children": [{"name": "AimRay", "active": false}]},
            {"template": "templates/camera_rig.json", "components": [{"type": "Follower", "target": "/Player"},
                {"type": "CameraMotion", "_player": "/Player"}]},
            {"template": "templates/car.json"},
            {"name": "RideEnd", "layer": "Trigger", "position": [0, 0, )" + std::to_string(s.endZ) + R"(], "components": [
                {"type": "BoxCollider", "_isTrigger": true, "_size": [16, 6, 2], "_center": [0, 3, 0]},
                {"type": "RideEndTrigger", "_layer": ["Player"]}]},
            {"name": "Generator", "components": [{"type": "EnemyGenerator", "_player": "/Player", "_height": 2,
                "_groundLayer": ["Default"], "_rayLayer": ["Default"]}]},
            {"name": "Ride", "components": [{"type": "RideController", "global": false, "_carRiding": "/Car",
                "_playerPositionPoint": "/Car/PlayerPoint", "_squadPositionPoint": "/Car/SquadPoint",
                "_battleControllCanvas": "/LevelUI/Controls", "_rideControllCanvas": "/LevelUI/RideControls",
                "_follower": "/CameraRig", "_targetCameraOffset": [0, 10, 9], "_carLaunchDelay": 1,
                "_slider": "/LevelUI/RideControls/Aim", "_spawnPoint": "/Car/SpawnLine", "_xSpawnRange": 5,
                "_spawnDelay": )" + std::to_string(s.spawnDelay) + R"(, "_enemyGenerator": "/Generator",
                "_enemyTemplates": ["templates/runner.json"], "_attackRadiusPresenter": "/Player/RangeRing",
                "_ray": "/Player/AimRay", "_carObstacle": "/Car/Obstacle"}]})" +
                                           members + s.extra + "]}");
        UseContent();
        Log::debug = true;
        world.GetLog().AddSink(log);
        Scenes().sceneLoaded.Add([this](int) {
            if (GameManager* game = GameManager::Instance()) {
                game->OnWon.Add([this](bool bonus) { won.push_back(bonus); });
                game->OnLost.Add([this](bool past) { lost.push_back(past); });
            }
        });
        LoadNow("scenes/ride.json");
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        ride = &Find<RideController>("Ride");
        car = &Find<CarRiding>("Car");
        player = world.Find("Player");
    }

    ~RideScene() { Log::debug = false; }

    /// Squad member `i` ("Member0", ...): an ally with the bundled rifle standing off the road
    /// beside the player, recruited on its first update.
    static std::string Member(int i) {
        return R"(, {"name": "Member)" + std::to_string(i) + R"(", "tag": "SquadMember", "layer": "Ally", "position": [-6, 0, )" +
               std::to_string(-8 - 2 * i) + R"(], "components": [
            {"type": "NavMeshAgent", "_speed": 4, "_radius": 0.4},
            {"type": "CapsuleCollider", "_isTrigger": true, "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]},
            {"type": "CharacterAnimation", "global": false, "_animator": "Model", "_weaponAnimator": "Model/Weapon"},
            {"type": "TargetAIM", "_layer": ["Enemy"], "_searchRadius": 8},
            {"type": "Ally", "_gunItem": "guns/ar.json", "_characterAnimation": ".", "_targetAIM": ".", "_weaponKeeper": "Hand"},
            {"type": "SquadMember", "_targetLayer": 14, "_target": "/Player", "_ally": ".", "_agent": "."}],
            "children": [{"name": "Model", "components": [{"type": "Animator"}],
                          "children": [{"name": "Weapon", "components": [{"type": "Animator"}]}]},
                         {"name": "Hand", "position": [0, 1, 0.3]}]})";
    }

    /// The car's trigger set switched on (as the last wave trigger does) and the player put in it.
    void Board() {
        world.Find("Car")->GetTransform().Find("TriggerSet")->GetGameObject().SetActive(true);
        player->GetTransform().SetPosition({0, 0, -2});
    }
    void Seconds(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step();
    }
    /// Steps until `done` holds, at most `seconds`; false if it never did.
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) world.Step();
        return done();
    }
    /// The aiming slider, hidden until the ride.
    host::Slider& Slider() const {
        return *world.Find("LevelUI")->GetTransform().Find("RideControls/Aim")->GetGameObject().GetComponent<host::Slider>();
    }
    float Yaw() const { return player->GetTransform().EulerAngles().y; }
    bool Shown(const std::string& path) const {
        const host::GameObject* o = world.Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (const auto& e : log->Entries()) lines.push_back(e.text);
        return lines;
    }
};

}  // namespace game::testing
