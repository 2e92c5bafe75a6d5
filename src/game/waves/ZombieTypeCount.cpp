/*
 * Exposes a wave entry's kind and size to content but not its running total; a counted kill raises
 * that total before listeners are told.
 */
#include "game/waves/ZombieTypeCount.h"

namespace game {

RW_REGISTER_STRUCT(ZombieTypeCount);

void ZombieTypeCount::Describe(host::TypeBuilder& t) {
    t.Field("type", &ZombieTypeCount::type, "Kind of zombie.");
    t.Field("count", &ZombieTypeCount::count, "How many of this kind the wave has.", {0, 100000});
}

void ZombieTypeCount::DecreeaseCount() {
    if (currentCount > count) return;
    currentCount += 1;
    OnCurrentCountChanged.Raise(type, currentCount, count);
}

}  // namespace game
