#pragma once

#include "game/waves/ZombieType.h"
#include "host/core/Event.h"

namespace game {

/// One entry of a wave list: how many zombies of a kind the wave has, and how many of them
/// have been killed.
struct ZombieTypeCount {
    RW_STRUCT(ZombieTypeCount)

    /// (type, currentCount, count) after each counted kill.
    host::Event<ZombieType, int, int> OnCurrentCountChanged;

    ZombieType type = ZombieType::Thrower;
    int count = 0;
    int currentCount = 0;

    ZombieTypeCount() = default;
    ZombieTypeCount(ZombieType zombieType, int zombieCount) : type(zombieType), count(zombieCount) {}

    static void Describe(host::TypeBuilder& t);

    /// Counts one kill while no more than `count` were counted.
    void DecreeaseCount();
};

}  // namespace game
