#pragma once

#include "game/enemies/HandThrowAttack.h"

namespace game {

/// Lobs an object onto the target over a ballistic arc whose apex grows with the distance. What
/// the object does when it lands is its template's business.
class TopAttack : public HandThrowAttack {
    RW_COMPONENT(TopAttack)
public:
    static void Describe(host::TypeBuilder& t);

    void Attack(Body* target, host::Transform& actor) override;

protected:
    const host::Template& Projectile() const override { return _throwObjectTemplate; }

private:
    host::Template _throwObjectTemplate;
    float _maxHeight = 4;
    float _mixHeight = 1;
};

}  // namespace game
