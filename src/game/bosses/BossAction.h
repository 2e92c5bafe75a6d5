#pragma once

namespace game {

/// The codes a boss's animation controller reads from its integer parameter "animation". Some
/// actions share a state: Take plays Attack's, Throw JumpAndAttack's, Move JumpAndHit's.
enum class BossAction {
    Idle = 0,
    Attack = 1,
    JumpAndAttack = 2,
    Spew = 3,
    JumpAndHit = 4,
    Take = 1,
    Throw = 2,
    Move = 4,
};

}  // namespace game
