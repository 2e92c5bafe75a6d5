#pragma once

#include "game/bosses/BossAction.h"

namespace host {
class Animator;
}

namespace game {

/// Writes boss animation codes.
struct Animate {
    /// Sets "animation" of `animator` (nothing without one) to the code of `bossAction`.
    static void Boss(host::Animator* animator, BossAction bossAction);
};

}  // namespace game
