#pragma once

#include "host/core/Component.h"

namespace game {

/// Win and lose hooks for controls and scripted moments.
class LevelStateChanger : public host::Component {
    RW_COMPONENT(LevelStateChanger)
public:
    static void Describe(host::TypeBuilder& t);

    /// Wins the level (a bonus win when authored so).
    void Win();
    /// Loses the level and steps back one position.
    void Lose();

private:
    bool _isBonus = false;
};

}  // namespace game
