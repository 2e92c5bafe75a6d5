#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"

namespace game {

/// A thrown projectile that sticks in the player it hits (hurting it once) and lies harmless
/// wherever it lands on the ground.
class Scissors : public host::Component {
    RW_COMPONENT(Scissors)
public:
    static void Describe(host::TypeBuilder& t);

    /// Shows the trail.
    void Throw();

protected:
    void OnCollisionEnter(const host::Collision& collision) override;

private:
    host::LayerMask _playerLayer;
    host::LayerMask _groundLayer;
    host::Ref<host::GameObject> _trailEffect;
    int _damage = 1;
    bool _activated = false;
};

}  // namespace game
