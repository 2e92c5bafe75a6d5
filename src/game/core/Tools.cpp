/*
 * Implements the delayed callback as a routine on its owner, and the label pop as two chained
 * scale tweens.
 */
#include "game/core/Tools.h"

#include "host/core/Transform.h"
#include "host/tween/Tween.h"

namespace game {
namespace {

// Both parameters are taken by value so that they live in the coroutine across the wait.
host::Routine WaitThenCall(float time, std::function<void()> callback) {
    co_await host::WaitForSeconds(time);
    if (callback) callback();
}

}  // namespace

host::RoutineHandle Tools::Timer(host::Component& owner, float time, std::function<void()> callback) {
    return owner.StartRoutine(WaitThenCall(time, std::move(callback)));
}

void Tools::Pop(host::Transform& label) {
    host::Tween::Scale(label, 1.2f, 0.2f).SetEase(host::Ease::InOutSine).OnComplete([ref = host::Ref<host::Transform>(label)] {
        // The label may be destroyed during the first tween, so it is looked up again here.
        if (host::Transform* t = ref.Get()) host::Tween::Scale(*t, 1.0f, 0.5f).SetEase(host::Ease::InOutSine);
    });
}

}  // namespace game
