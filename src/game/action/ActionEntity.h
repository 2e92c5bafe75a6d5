#pragma once

#include <cstdint>

#include "game/action/ActionType.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"
#include "host/path/Path.h"

namespace host {
class ContentCheck;
}  // namespace host

namespace game {

class Follower;

/// A trigger on the runner stretch. The first one (`_oreder` 1) hands the player's rig over
/// to the path follower, turns the camera to it, swaps the battle interface for the cut-scene
/// one and opens the slow-motion choice; one reached by a rig already on the follower only
/// opens its choice. Any other order is spent by its first contact and does nothing.
class ActionEntity : public host::Component {
    RW_COMPONENT(ActionEntity)
public:
    static void Describe(host::TypeBuilder& t);

    bool Activated() const { return _activated; }

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    void CheckContent(host::ContentCheck& check) const;
    void HandOver(host::GameObject& entering);

    host::LayerMask _layer;
    ActionData _actionData;
    std::int32_t _oreder = 1;
    host::Ref<host::Transform> _playerRig;
    host::Ref<host::GameObject> _pathFollower;
    host::Ref<host::Path> _pathSource;
    host::Ref<Follower> _cameraFollower;
    host::Ref<host::GameObject> _battleCanvas;
    host::Ref<host::GameObject> _cutSceneCanvas;
    bool _activated = false;
};

}  // namespace game
