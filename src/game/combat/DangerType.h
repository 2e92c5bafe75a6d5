#pragma once

#include <string>

#include "host/core/TypeInfo.h"

namespace game {

/// What hurt a body last. The names are reported to the analytics service as they stand.
enum class DangerType : int {
    EnemyFastMove = 0,
    EnemyFarAttack = 1,
    EnemyJumper = 2,
    EnemyThrower = 3,
    EnemyBombSpew = 4,
    EnemyLongAttack = 5,
    EnemyBoss_1 = 6,
    EnemyBoss_2 = 7,
    EnemyBoss_3 = 8,
    Saw = 9,
    Spikes = 10,
    OnCar = 11,
    Spew = 12,
    None = 13,
};

RW_ENUM(DangerType, {"EnemyFastMove", DangerType::EnemyFastMove}, {"EnemyFarAttack", DangerType::EnemyFarAttack},
        {"EnemyJumper", DangerType::EnemyJumper}, {"EnemyThrower", DangerType::EnemyThrower},
        {"EnemyBombSpew", DangerType::EnemyBombSpew}, {"EnemyLongAttack", DangerType::EnemyLongAttack},
        {"EnemyBoss_1", DangerType::EnemyBoss_1}, {"EnemyBoss_2", DangerType::EnemyBoss_2},
        {"EnemyBoss_3", DangerType::EnemyBoss_3}, {"Saw", DangerType::Saw}, {"Spikes", DangerType::Spikes},
        {"OnCar", DangerType::OnCar}, {"Spew", DangerType::Spew}, {"None", DangerType::None})

/// The value's name as reported ("EnemyFastMove", ...).
inline std::string NameOf(DangerType type) {
    const std::string* name = DescribeEnum(type).NameOf(static_cast<int>(type));
    return name ? *name : std::to_string(static_cast<int>(type));
}

}  // namespace game
