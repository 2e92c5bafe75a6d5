#pragma once

#include "game/bosses/BossAreaAttack.h"

namespace game {

/// A boss's arrival from the sky: a warning circle chases the player for the warning time, then
/// the boss drops from 20 units above onto where the circle stopped. The circle chases only
/// during the first arrival.
class BossJumpAppear : public BossAreaAttack {
    RW_COMPONENT(BossJumpAppear)
public:
    static constexpr float _animationDelay = 0.5f;

    static void Describe(host::TypeBuilder& t);
    BossJumpAppear() : BossAreaAttack(true) {}

    host::Routine Act() override;
    /// Leaves the shared markers as they are.
    void Clear() override {}

protected:
    void Update() override;

private:
    float _speed = 0.05f;
    bool _endAction = false;
};

}  // namespace game
