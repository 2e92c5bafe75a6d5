#pragma once

#include "host/content/ContentCheck.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"
#include "host/tween/Ease.h"

namespace host {
class Path;
}

namespace game {

class Follower;

/// The level's closing shot: the car waits on its path; once activated the player is gone, the
/// battle interface hides, the camera settles on a fixed point from a little further away and
/// the car drives off, speeding up smoothly. At 99 % of the path the car parks and the level is
/// won, once.
class FinalCutScene : public host::Component {
    RW_COMPONENT(FinalCutScene)
public:
    /// Where the car stops and the level is won, as normalised path time.
    static constexpr float kArrival = 0.99f;

    static void Describe(host::TypeBuilder& t);

    /// Starts the cut scene; `target` entered the trigger and is removed.
    void Activate(host::GameObject& target);

    float CarMoveTime() const { return _carMoveTime; }
    float CurrentSpeed() const { return _currentSpeed; }
    bool CarLaunched() const { return _carLaunched; }

protected:
    /// Places the car where it waits.
    void Start() override;
    void Update() override;

private:
    void CheckContent(host::ContentCheck& check) const;
    void MoveCarByTime();
    void LaunchCar();

    host::Ref<Follower> _follower;
    host::Ref<host::Transform> _followPoint;
    host::Ref<host::GameObject> _battleCanvas;
    host::Ref<host::Transform> _car;
    host::Ref<host::Path> _pathSource;
    float _speed = 0.1f;
    float _startCarTime = 0;
    float _fadeInTime = 1;
    host::Ease _fadeEase = host::Ease::InSine;

    float _carMoveTime = 0;
    float _currentSpeed = 0;
    bool _carLaunched = false;
};

}  // namespace game
