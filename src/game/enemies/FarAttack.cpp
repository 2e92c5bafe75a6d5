/*
 * Spawns _count bullets at the muzzle in one call, each turned by its own yaw from the actor's
 * forward direction, and fires them with the same damage. The muzzle comes from the field or from
 * SetDefaultPoint; without one, Attack does nothing.
 */
#include "game/enemies/FarAttack.h"

#include "game/combat/Bullet.h"
#include "game/core/Log.h"
#include "host/content/Instantiate.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/math/Quaternion.h"

namespace game {

RW_REGISTER_COMPONENT(FarAttack);

void FarAttack::Describe(host::TypeBuilder& t) {
    t.Field("_bullet", &FarAttack::_bullet, "Bullet template (a Bullet at its root).")
        .Required()
        .Carrying<Bullet>();
    t.Field("_angle", &FarAttack::_angle, "Half the fan, degrees.", {0, 180});
    t.Field("_count", &FarAttack::_count, "Bullets per hit.", {1, 1000});
    t.Field("_damage", &FarAttack::_damage, "Damage of each bullet.", {0, 1e9});
    t.Field("_activePoint", &FarAttack::_activePoint, "The muzzle; the attacker's mount point replaces it.");
}

void FarAttack::Attack(Body* /*target*/, host::Transform& actor) {
    const host::Transform* muzzle = _activePoint.Get();
    if (!muzzle) return;
    // One bullet has no fan to spread over: it flies straight (the step would divide by zero).
    const float step = _count > 1 ? 2 * _angle / static_cast<float>(_count - 1) : 0;
    // With _angle 30 and _count 4 the step is 60 / 3 = 20, so the offsets are -30, -10, 10 and 30.
    const float first = _count > 1 ? -_angle : 0;
    Log::_({"STEP ", step});
    const host::Quaternion facing = host::Quaternion::LookRotation(actor.Forward());
    for (int i = 0; i < _count; ++i) {
        const float offset = step * static_cast<float>(i) + first;
        Log::_({"ANGLE ", offset});
        // The facing comes first in the product, so the offset turns about the facing's own up
        // axis, not the world's.
        host::GameObject* spawned = host::Instantiate(GetWorld(), _bullet, muzzle->Position(),
                                                      facing * host::Quaternion::Euler(0, offset, 0));
        if (Bullet* bullet = spawned ? spawned->GetComponent<Bullet>() : nullptr) bullet->Fire(_damage, false);
    }
}

}  // namespace game
