#pragma once

#include "game/core/Singleton.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/math/Vector3.h"

namespace host {
class Renderer;
}

namespace game {

/// The level's way arrow: it rides with `_moveTarget` (the player) at `_positionOffest` and
/// turns about world up only toward `_rotateTarget`, so it stays level whatever the height of
/// the goal. Once its ride target goes (destroyed or inactive) it hides and stays hidden until
/// Show(). A goal that goes leaves the arrow on its last heading. One per scene.
class WayIndicator : public Singleton<WayIndicator> {
    RW_COMPONENT(WayIndicator)
public:
    WayIndicator() { global = false; }

    static void Describe(host::TypeBuilder& t);

    void Show();
    void Hide();
    bool Showed() const { return _showed; }
    host::Vector3 Direction() const { return _direction; }
    /// Points the arrow at another goal.
    void SetRotateTarget(host::GameObject* target) { _rotateTarget = target; }

protected:
    void Update() override;

private:
    host::Ref<host::GameObject> _moveTarget;
    host::Ref<host::GameObject> _rotateTarget;
    host::Vector3 _positionOffest;
    host::Ref<host::Renderer> _renderer;

    host::Vector3 _direction;
    bool _showed = true;
};

}  // namespace game
