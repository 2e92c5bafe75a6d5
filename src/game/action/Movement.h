#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/path/Path.h"

namespace host {
class ContentCheck;
}  // namespace host

namespace game {

/// Carries its object along a path at a current speed that others raise, lower, zero and
/// restore with eased tweens. The object takes the point and facing of the path at `_time`
/// before `_time` advances, so a new time shows one frame later; past the end the path loops.
class Movement : public host::Component {
    RW_COMPONENT(Movement)
public:
    static void Describe(host::TypeBuilder& t);

    /// Places the object on the path at the current time.
    void Move();
    /// Halts the per-frame step; the current speed is kept.
    void Stop();
    /// Glides back to the nearest path point in 0.3 s, then goes on from there and regains the
    /// normal speed over 0.3 s.
    void Restore();

    // Speed changes. The target comes from the current speed at the call; `smooth` eases there
    // over `time` seconds (in-out sine), else it is set at once. The tweens are not kept: a
    // later change does not stop an earlier one, and the last to finish decides.
    void NormalizeSpeed(bool smooth, float time);
    void SpeedUp(float value, bool smooth, float time);
    void SpeedDown(float value, bool smooth, float time);
    void RemoveSpeed(bool smooth, float time);

    /// The Movement on `object` or the nearest of its parents, if any.
    static Movement* Of(const host::GameObject& object);
    /// The movement a runner's move drives: `authored` when set, else the one carrying `runner`
    /// (none before the runner is handed to a path follower).
    static Movement* Driving(const host::Ref<Movement>& authored, const host::GameObject& runner);

    float Time() const { return _time; }
    float CurrentSpeed() const { return _currentSpeed; }
    float Speed() const { return _speed; }
    bool CanMove() const { return _canMove; }
    host::Path* PathSource() const { return _pathSource.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    void CheckContent(host::ContentCheck& check) const;
    void ChangeSpeed(float target, bool smooth, float time);

    host::Ref<host::Path> _pathSource;
    float _speed = 0;
    float _time = 0;
    float _currentSpeed = 0;
    bool _canMove = true;
};

}  // namespace game
