#pragma once

#include <string>

#include "game/player/CharacterAnimation.h"
#include "game/player/JoystickMovement.h"
#include "game/player/JoystickRotation.h"
#include "host/animation/Animator.h"
#include "host/content/ContentHarness.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/CharacterController.h"
#include "host/ui/Joystick.h"

namespace game::testing {

/// A player standing on a wide floor at the origin, facing +z: capsule mover, movement, facing
/// and animation on one object, with a body controller that declares exactly the parameters the
/// animation protocol names (so a write to any other name or kind is refused), two slow-down
/// effects and a weapon controller under it. A camera looks on from behind; the scene's level
/// starter holds the stick unless `withStarter` is false. `extra` adds objects to the scene.
struct PlayerScene : host::testing::ContentHarness {
    host::GameObject* player = nullptr;
    host::Joystick* stick = nullptr;
    host::Transform* camera = nullptr;
    JoystickMovement* movement = nullptr;
    JoystickRotation* rotation = nullptr;
    CharacterAnimation* animation = nullptr;
    host::Animator* body = nullptr;
    host::Animator* weapon = nullptr;
    host::CharacterController* mover = nullptr;

    static std::string BodyController() {
        return R"({"type": "Animator", "_layerWeights": [1, 0, 0, 0], "_parameters": [
            {"name": "velocityX", "kind": "Float"}, {"name": "velocityZ", "kind": "Float"},
            {"name": "state", "kind": "Int"}, {"name": "state_up", "kind": "Int"},
            {"name": "animation", "kind": "Int"}, {"name": "upperBody", "kind": "Int"},
            {"name": "downBody", "kind": "Int"}]})";
    }

    explicit PlayerScene(bool withStarter = true, const std::string& extra = "") {
        const std::string starter =
            withStarter ? R"({"name": "Starter", "components": [{"type": "LevelStarter", "joystick": "/Stick"}]},)"
                        : "";
        folder.Write("scenes/player.json", R"({"objects": [
            {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [400, 1, 400]}]},
            {"name": "Camera", "position": [0, 10, -10], "rotation": [45, 0, 0], "components": [{"type": "Camera"}]},
            {"name": "Stick", "components": [{"type": "Joystick"}]},
            )" + starter + R"(
            {"name": "Player", "position": [0, 1, 0], "components": [
                {"type": "CharacterController"},
                {"type": "JoystickMovement", "_joystick": "/Stick", "_characterController": ".", "_speed": 5,
                 "_effects": ["Slowed", "Stunned"]},
                {"type": "JoystickRotation", "_joystick": "/Stick"},
                {"type": "CharacterAnimation", "global": false, "_animator": ".", "_weaponAnimator": "Weapon"},
                )" + BodyController() + R"(],
             "children": [{"name": "Slowed", "active": false}, {"name": "Stunned", "active": false},
                          {"name": "Weapon", "components": [{"type": "Animator"}]}]})" +
                                                      extra + R"(]})");
        LoadNow("scenes/player.json");
        player = world.Find("Player");
        stick = &Find<host::Joystick>("Stick");
        camera = &world.Find("Camera")->GetTransform();
        movement = player->GetComponent<JoystickMovement>();
        rotation = player->GetComponent<JoystickRotation>();
        animation = player->GetComponent<CharacterAnimation>();
        body = player->GetComponent<host::Animator>();
        weapon = &Find<host::Animator>("Weapon");
        mover = player->GetComponent<host::CharacterController>();
    }

    host::Vector3 Position() const { return player->GetTransform().Position(); }
    host::Vector3 Forward() const { return player->GetTransform().Forward(); }
    host::GameObject& Effect(const char* name) const { return player->GetTransform().Find(name)->GetGameObject(); }
    bool EffectShown(const char* name) const { return Effect(name).ActiveSelf(); }
};

}  // namespace game::testing
