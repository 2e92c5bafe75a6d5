#pragma once

#include <vector>

#include "host/core/EnumInfo.h"
#include "host/core/TypeInfo.h"

namespace game {

/// The moves a slow-motion choice can offer; the value is the index of the move's button among
/// the choice panel's children.
enum class ActionType : int {
    Slash = 0,
    Jump = 1,
    Slide = 2,
    RollStar = 3,
    Explosion = 4,
    Flying = 5,
};
RW_ENUM(ActionType, {"Slash", ActionType::Slash}, {"Jump", ActionType::Jump}, {"Slide", ActionType::Slide},
        {"RollStar", ActionType::RollStar}, {"Explosion", ActionType::Explosion}, {"Flying", ActionType::Flying})

/// The moves offered at one choice.
struct ActionData {
    RW_STRUCT(ActionData)

    std::vector<ActionType> actionTypes;

    static void Describe(host::TypeBuilder& t);
};

}  // namespace game
