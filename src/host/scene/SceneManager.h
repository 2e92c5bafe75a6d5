#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/content/ContentError.h"
#include "host/core/Event.h"
#include "host/core/WorldModule.h"

namespace host {

class ContentLibrary;

/// Scene loading: the scene list of the content folder, the active scene, and loads requested
/// during a frame and applied at the start of the next one (phase 1 of the frame): the old
/// scene's objects are destroyed except those marked to survive (World::DontDestroyOnLoad),
/// sceneUnloaded is raised, the new objects are built in one batch (all Awake, then all
/// OnEnable), the navigation mesh is baked, and sceneLoaded is raised. Objects made in code
/// before the first load belong to an unnamed first scene and go with it, unless marked too.
class SceneManager final : public WorldModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Scenes;

    explicit SceneManager(World& world);
    ~SceneManager() override;

    /// The content folder scenes come from (its scene list read already, see LoadContent). Its
    /// layer rules become the physics' rules.
    void SetContent(std::shared_ptr<ContentLibrary> content);
    ContentLibrary* Content() const { return _content.get(); }

    int SceneCount() const;
    /// Path of scene `number` relative to the content folder, or "" when out of range.
    std::string ScenePath(int number) const;
    /// The loaded scene's name: its "name" key, else its file name without extension ("" before
    /// the first load).
    const std::string& ActiveSceneName() const { return _activeName; }
    /// The loaded scene's position in the scene list (-1 before the first load, or when it was
    /// loaded by a path outside the list).
    int ActiveSceneNumber() const { return _activeNumber; }

    /// Loads scene `number` at the start of the next frame. Only the first request of a frame
    /// counts; later ones in the same frame, and numbers outside the list, are ignored.
    void LoadScene(int number);
    /// As LoadScene(number), by a scene name of the list ("arena1") or a file path relative to
    /// the content folder ("scenes/arena1.json", also outside the list).
    void LoadScene(std::string_view nameOrPath);
    bool HasPendingLoad() const { return _pending.has_value(); }
    /// How many scene loads have been applied (a reload of the same scene counts too).
    int LoadCount() const { return _lastHandle - 1; }

    /// The errors of the last load that failed. A scene with errors is not loaded at all: the
    /// current scene stays, and every error goes to the world's log.
    const std::vector<ContentError>& LastErrors() const { return _lastErrors; }

    /// Raised with the new scene's number once its objects are awake and enabled.
    Event<int> sceneLoaded;
    /// Raised with the old scene's number once its objects are gone.
    Event<int> sceneUnloaded;

    void FrameStart() override;

private:
    struct Request {
        int number;
        std::string path;
    };
    void Apply(const Request& request);

    std::shared_ptr<ContentLibrary> _content;
    std::optional<Request> _pending;
    std::string _activeName;
    int _activeNumber = -1;
    bool _hasScene = false;
    int _lastHandle = 1;
    std::vector<ContentError> _lastErrors;
};

}  // namespace host
