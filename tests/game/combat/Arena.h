#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "game/combat/Body.h"
#include "game/combat/HitPointsPresenter.h"
#include "host/camera/CameraShaker.h"
#include "host/content/ContentHarness.h"
#include "host/render/Renderer.h"
#include "host/ui/Text.h"

namespace game::testing {

inline const host::Color kNormal{0.5f, 0.5f, 0.5f, 1};
inline const host::Color kNormalDim{0, 0, 0, 1};
inline const host::Color kHit{1, 0, 0, 1};
inline const host::Color kHitDim{1, 1, 1, 1};

/// What the body's events said, in order; declared before the world so it outlives it.
struct Journal {
    std::vector<std::string> events;
};

/// A camera with a shaker, a screen-flash image, the container of floating bars, and a body
/// ("Player") with a flashed model holding a head to follow, a ragdoll switch on its own object
/// and an extra object ("Extra") to remove at death, and the player's bar ("PlayerBar") bound to
/// it. `bodyFields` is appended to the body's fixed fields (references and colours).
struct Arena : Journal, host::testing::ContentHarness {
    host::GameObject* player = nullptr;
    Body* body = nullptr;

    explicit Arena(const std::string& bodyFields) {
        folder.Write("templates/bar.json", R"({"name": "HpBar", "components": [
            {"type": "RectTransform"},
            {"type": "HitPointsPresenter", "_transform": ".", "_bar": "Fill", "_hpText": "Label", "_constantScale": 1}],
            "children": [{"name": "Fill"}, {"name": "Label", "components": [{"type": "Text"}]}]})");
        folder.Write("scenes/arena.json", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 2, -10],
             "components": [{"type": "Camera"}, {"type": "CameraShaker"}]},
            {"name": "Hud", "tag": "HitPointsContainer", "children": [
                {"name": "Flash", "components": [{"type": "Image", "_color": [1, 0, 0, 0]}]}]},
            {"name": "Player", "components": [
                {"type": "Body", "_renderer": "Model", "_model": "Model", "_toDelete": "/Extra",
                 "_hitPointsPresenter": "templates/bar.json", "_hpPesentPoint": "Model/Head",
                 "_screenReactionImage": "/Hud/Flash",
                 "_reactionColor": [1, 0, 0, 1], "_reactionColorT": [1, 1, 1, 1], )" + bodyFields + R"(},
                {"type": "Rig", "_rootCollider": "."},
                {"type": "BoxCollider"}],
             "children": [{"name": "Model", "components": [{"type": "Renderer", "_materials": [
                 {"_colors": [{"name": "_Color", "value": [0.5, 0.5, 0.5, 1]}, {"name": "_ColorDim", "value": [0, 0, 0, 1]}]}]}],
                 "children": [{"name": "Head", "position": [0, 2, 0]}]}]},
            {"name": "PlayerBar", "components": [{"type": "HitPointsPresetner", "_body": "/Player", "_bar": "Fill",
                                                   "_hpText": "Label"}],
             "children": [{"name": "Fill"}, {"name": "Label", "components": [{"type": "Text"}]}]},
            {"name": "Extra"}]})");
        UseContent();
        // Listen once the scene is awake, before the body's first frame.
        Scenes().sceneLoaded.Add([this](int) {
            player = world.Find("Player");
            body = player->GetComponent<Body>();
            body->OnChangeHitPoints.Add([this](int current, int maximum) {
                events.push_back(std::to_string(current) + "/" + std::to_string(maximum));
            });
            body->OnDied.Add([this] { events.push_back("died"); });
        });
        LoadNow("scenes/arena.json");
        world.Step();  // the floating bar's first frame
    }

    host::CameraShaker& Shaker() { return Find<host::CameraShaker>("Camera"); }
    host::Material& ModelMaterial() { return *world.Find("Model")->GetComponent<host::Renderer>()->SharedMaterial(); }
    HitPointsPresenter* Bar() { return body ? body->Presenter() : nullptr; }

    /// The label and the fill length of a bar object (the floating one or "PlayerBar").
    static std::string Label(const host::GameObject& bar) {
        return bar.GetTransform().Find("Label")->GetGameObject().GetComponent<host::Text>()->GetText();
    }
    static float Fill(const host::GameObject& bar) { return bar.GetTransform().Find("Fill")->LocalScale().x; }
    host::GameObject& FloatingBar() { return Bar()->GetGameObject(); }
    host::GameObject& PlayerBar() { return *world.Find("PlayerBar"); }
};

inline bool Near(host::Color a, host::Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

}  // namespace game::testing
