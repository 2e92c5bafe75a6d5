/*
 * Queues at most one scene load and applies it at the next FrameStart. Both LoadScene overloads
 * only fill _pending; Apply then reads the new scene before it unloads the old one, so a failed
 * load changes nothing but _lastErrors and the log.
 */
#include "host/scene/SceneManager.h"

#include <filesystem>

#include "host/content/ContentLibrary.h"
#include "host/content/ObjectBuilder.h"
#include "host/content/TemplateData.h"
#include "host/core/World.h"
#include "host/navigation/Navigation.h"
#include "host/physics/Physics.h"

namespace host {

SceneManager::SceneManager(World& world) : WorldModule(world) {}

SceneManager::~SceneManager() = default;

void SceneManager::SetContent(std::shared_ptr<ContentLibrary> content) {
    _content = std::move(content);
    if (_content) GetWorld().Get<Physics>().SetLayers(_content->Layers());
}

int SceneManager::SceneCount() const { return _content ? static_cast<int>(_content->SceneList().size()) : 0; }

std::string SceneManager::ScenePath(int number) const {
    if (number < 0 || number >= SceneCount()) return {};
    return _content->SceneList()[static_cast<std::size_t>(number)];
}

void SceneManager::LoadScene(int number) {
    if (_pending) return;
    // A bad number leaves _pending empty, so a valid request later in the same frame still counts.
    if (number < 0 || number >= SceneCount()) {
        GetWorld().GetLog().LogWarning("LoadScene: no scene number " + std::to_string(number));
        return;
    }
    _pending = Request{number, ScenePath(number)};
}

void SceneManager::LoadScene(std::string_view nameOrPath) {
    if (_pending) return;
    for (int i = 0; i < SceneCount(); ++i) {
        const std::string path = ScenePath(i);
        // The stem of "scenes/arena1.json" is "arena1". If two listed files share a stem, the
        // earlier one wins.
        if (path == nameOrPath || std::filesystem::path(path).stem().string() == nameOrPath) {
            _pending = Request{i, path};
            return;
        }
    }
    // Nothing in the list matched, so the text is kept as a path; Apply finds out whether it
    // loads.
    _pending = Request{-1, std::string(nameOrPath)};
}

void SceneManager::FrameStart() {
    if (!_pending) return;
    // Requests made while the scene loads belong to this frame and wait for the next one.
    const Request request = *_pending;
    // Must come before Apply: LoadScene ignores calls while _pending is set, and a later reset
    // would drop requests made by event handlers.
    _pending.reset();
    Apply(request);
}

void SceneManager::Apply(const Request& request) {
    World& world = GetWorld();
    _lastErrors.clear();
    std::shared_ptr<const SceneData> scene;
    if (!_content) {
        _lastErrors.push_back(ContentError{request.path, "", "no content folder to load scenes from"});
    } else {
        scene = _content->LoadScene(request.path, _lastErrors);
    }
    if (!scene) {
        for (const auto& e : _lastErrors) world.GetLog().LogError(e.ToString());
        return;
    }

    // Saved now because _activeNumber is overwritten before the new scene is built.
    const int oldNumber = _activeNumber;
    const bool hadScene = _hasScene;
    world.UnloadScene(world.ActiveSceneHandle());
    if (hadScene) sceneUnloaded.Raise(oldNumber);

    // _lastHandle starts at 1, so the first load gets handle 2 and LoadCount returns 1.
    world.SetActiveSceneHandle(++_lastHandle);
    _activeName = scene->name;
    _activeNumber = request.number;
    _hasScene = true;
    std::vector<const ObjectDesc*> roots;
    // These pointers reach into scene->roots; the local shared_ptr keeps them valid during Build.
    for (const auto& r : scene->roots) roots.push_back(&r);
    ObjectBuilder::Build(world, roots, nullptr);
    world.Get<Navigation>().Bake();
    sceneLoaded.Raise(_activeNumber);
}

RW_REGISTER_MODULE(SceneManager);

}  // namespace host
