#pragma once

#include "game/bosses/IBossAction.h"

namespace game {

/// Standing between attacks, turning toward the player until deactivated.
class BossIdle : public IBossAction {
    RW_COMPONENT(BossIdle)
public:
    host::Routine Act() override;
    void Deactivate() override { _activated = false; }
    float GetAttackRadius() const override { return 0; }

    bool Activated() const { return _activated; }

protected:
    void Update() override;

private:
    host::Vector3 _lookDirection;
    bool _activated = false;
};

}  // namespace game
