#pragma once

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/math/Vector3.h"
#include "host/tween/Tween.h"

namespace game {

/// A pickup lying in the world: turned to a random yaw, presented (spinning and bobbing over a
/// highlight ring on the ground) and, with the magnet on, flying to its target a little faster
/// every frame.
class TakebleObject : public host::Component {
    RW_COMPONENT(TakebleObject)
public:
    /// Speed gained per frame while flying.
    float acceleration = 0.01f;
    /// Speed cap, in distance per frame.
    float maxSpeed = 20;
    /// Distance moved per frame while flying.
    float currentSpeed = 0;

    static void Describe(host::TypeBuilder& t);

    void SetMagnetTarget(host::GameObject* target) { _magnetTarget = target; }
    /// Starts the presentation after `secondsDelay` (keeping the ring under the object for
    /// `followDuration` seconds) and, for an auto-magnet pickup, the magnet 1.2 s after that.
    void Activate(float secondsDelay, float followDuration);
    /// Stops spinning and bobbing and starts flying to the magnet target.
    void ActivateMagnet();

    bool MagnetActivated() const { return _magnetActivated; }
    host::GameObject* Highlight() const { return _highlightedInstance.Get(); }

protected:
    void Awake() override;
    /// Flies toward the target's ground point at height 0.5, never past it.
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { _appQuited = true; }

private:
    host::Routine Present(float delay);
    host::Routine FollowGround(float duration);
    void PlaceHighlightOnGround();

    host::Template _highlightedObject;
    bool _presentable = true;
    bool _activateOnStart = true;
    bool _autoMagnet = false;
    host::Ref<host::GameObject> _magnetTarget;
    float _rotationSpeed = 0.5f;

    host::Ref<host::GameObject> _highlightedInstance;
    host::Vector3 _startPosition;
    bool _appQuited = false;
    bool _magnetActivated = false;
    host::Tween _moveTween;
    host::Tween _rotateTween;
    host::RoutineHandle _present;
    host::RoutineHandle _follow;
};

}  // namespace game
