/*
 * Schedules the removal once, in Start, through the world's delayed destroy, so the component
 * keeps no countdown of its own.
 */
#include "game/world/AutoDestroy.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace game {

RW_REGISTER_COMPONENT(AutoDestroy);

void AutoDestroy::Describe(host::TypeBuilder& t) {
    t.Field("_time", &AutoDestroy::_time, "Seconds the object lives.", {0, 1e6});
}

void AutoDestroy::Start() { GetWorld().Destroy(GetGameObject(), _time); }

}  // namespace game
