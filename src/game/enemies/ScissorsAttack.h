#pragma once

#include "game/enemies/HandThrowAttack.h"

namespace game {

/// Throws a pair of scissors straight at the target: an impulse along the aim. The scissors stick
/// in the player or lie harmless where they fall.
class ScissorsAttack : public HandThrowAttack {
    RW_COMPONENT(ScissorsAttack)
public:
    static void Describe(host::TypeBuilder& t);

    void Attack(Body* target, host::Transform& actor) override;

protected:
    const host::Template& Projectile() const override { return _scissorsTemplate; }

private:
    host::Template _scissorsTemplate;
    float _power = 10;
};

}  // namespace game
