#pragma once

#include "host/core/Component.h"

namespace game {

/// The kind of a zombie in wave lists and kill counts; also the index into the generator's
/// enemy templates.
enum class ZombieType : int {
    Thrower = 0,
    LongAttack = 1,
    Spew = 2,
    Massive = 3,
    Fast = 4,
    Boss_1 = 5,
    Boss_2 = 6,
    Boss_3 = 7,
    FarAttack = 8,
};
RW_ENUM(ZombieType, {"Thrower", ZombieType::Thrower}, {"LongAttack", ZombieType::LongAttack}, {"Spew", ZombieType::Spew},
        {"Massive", ZombieType::Massive}, {"Fast", ZombieType::Fast}, {"Boss_1", ZombieType::Boss_1},
        {"Boss_2", ZombieType::Boss_2}, {"Boss_3", ZombieType::Boss_3}, {"FarAttack", ZombieType::FarAttack})

inline constexpr int kZombieTypeCount = 9;

inline bool IsBoss(ZombieType type) {
    return type == ZombieType::Boss_1 || type == ZombieType::Boss_2 || type == ZombieType::Boss_3;
}

}  // namespace game
