#pragma once

#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "host/content/ContentCheck.h"
#include "host/content/Template.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"
#include "host/math/Vector3.h"

namespace host {
class Renderer;
class Text;
}  // namespace host

namespace game {

class Follower;
class GameManager;
class ScreenWords;
class Shooter;

class TutorialScene;

/// A stage of the tutorial: one zombie kind, shown and then released through one door.
struct ZombieTutorStruct {
    RW_STRUCT(ZombieTutorStruct)

    host::Template prebaf;
    std::string name;
    std::string info;
    /// Which door opens and where the zombies appear (into _doors and _spawnPoints).
    int index = 0;

    static void Describe(host::TypeBuilder& t);
};

/// The scripted first level: stage by stage it closes the gates, opens a door, shows one zombie
/// of the stage's kind close up with its name and description while it runs out, then releases
/// a small group of that kind at the player. A cleared stage leads straight to the next one when
/// both use the same door; otherwise the gates open and the next stage waits for its trigger.
/// Clearing the last stage wins the level.
class TutorialScene : public Singleton<TutorialScene> {
    RW_COMPONENT(TutorialScene)
public:
    using ZombieTutorStruct = game::ZombieTutorStruct;

    static constexpr float kDoorTime = 0.4f;
    static constexpr float kSpawnWait = 0.4f;
    static constexpr float kShowcaseTime = 4;
    static constexpr float kReleaseGap = 0.4f;
    static constexpr float kGateTime = 0.5f;

    static void Describe(host::TypeBuilder& t);

    /// Starts stage `blank` (a negative value means stage 0): closes the gates and restarts the
    /// stage routine. A stage without a zombie entry, door or spawn point does nothing.
    void Activate(int blank);

    std::size_t StageCount() const { return _zombies.size(); }
    int CurrentIndex() const { return _currentIndex; }
    bool Activated() const { return _activated; }
    /// The released zombies still alive.
    const std::vector<host::Ref<host::GameObject>>& Zombies() const { return zombies; }

protected:
    /// Listens for the level start (the tutorial's start control raises it).
    void Start() override;
    /// The clear test of the released zombies.
    void Update() override;
    /// The game manager outlives this scene: stop listening to it.
    void OnDestroy() override;

private:
    void CheckContent(host::ContentCheck& check) const;
    bool Playable(int stage) const;
    host::Routine Attacke(int stage);
    void Showcase(bool on);
    void PlaceCamera(const host::Transform& zombie);
    void MoveGates(float height);

    std::vector<ZombieTutorStruct> _zombies;
    host::Ref<host::GameObject> _player;
    host::Ref<host::GameObject> _battleCanvas;
    std::vector<host::Ref<host::Transform>> _doors;
    std::vector<host::Ref<host::Transform>> _spawnPoints;
    host::Ref<Follower> _cameraTranslator;
    float _height = 1;
    host::Vector3 _cameraOffset;
    host::Ref<host::Text> _nameText;
    host::Ref<host::Text> _infoText;
    std::vector<host::Ref<host::Transform>> _gates;
    float _gatesTargetPos = 3;
    float _gatesZeroPos = 0;
    std::vector<host::Ref<host::Renderer>> _env;
    std::vector<host::Ref<host::GameObject>> _effectBackground;
    host::Ref<Shooter> _shooter;
    host::Ref<ScreenWords> _screenWords;
    int _count = 2;

    bool _activated = false;
    std::vector<host::Ref<host::GameObject>> zombies;
    int _currentIndex = 0;
    host::RoutineHandle AttackeIE;
    host::Ref<GameManager> _listened;
};

}  // namespace game
