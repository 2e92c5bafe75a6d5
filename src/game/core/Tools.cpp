#include "game/core/Tools.h"

namespace game {
namespace {

host::Routine WaitThenCall(float time, std::function<void()> callback) {
    co_await host::WaitForSeconds(time);
    if (callback) callback();
}

}  // namespace

host::RoutineHandle Tools::Timer(host::Component& owner, float time, std::function<void()> callback) {
    return owner.StartRoutine(WaitThenCall(time, std::move(callback)));
}

}  // namespace game
