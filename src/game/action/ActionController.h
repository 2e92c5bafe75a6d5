#pragma once

#include <cstdint>

#include "game/action/ActionType.h"
#include "game/core/Singleton.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"
#include "host/tween/TweenHandle.h"

namespace game {

/// The slow-motion choice of a runner stretch: time slows, the panel shows one button per
/// offered move, and a bar empties in real time. A button closes the choice (DisableTimer) and
/// starts its move; a countdown that runs out only brings time back, the panel stays.
class ActionController : public Singleton<ActionController> {
    RW_COMPONENT(ActionController)
public:
    static void Describe(host::TypeBuilder& t);

    /// Opens a choice offering `actionData`'s moves. A countdown still running from an earlier
    /// choice is stopped first, so it cannot bring time back in the middle of this one.
    void Activate(const ActionData& actionData);
    /// Does nothing (bound by buttons that only close the choice).
    void Activate() {}
    /// Closes the choice: countdown stopped, normal time, panel and bar hidden.
    void DisableTimer();

    bool Choosing() const { return _Timer.IsRunning(); }

private:
    host::Routine EnableTimer();
    void ChangeTime(float scale);

    float _targetSlowMotionTime = 0.1f;
    host::Ref<host::Transform> _timerImage;
    std::int32_t _timeToAction = 3;
    host::Ref<host::GameObject> _actionChoose;
    host::RoutineHandle _Timer;
    host::TweenHandle _bar;
};

}  // namespace game
