/*
 * Holds the bomb throwing shared by the injector attacks. Init resolves the attack point from the
 * boss's list, and the derived Act routines decide when to call Shoot and with what impulse. The
 * point is kept as a reference, so it is checked again at each shot.
 */
#include "game/bosses/BossInjectorAttack.h"

#include "game/bosses/BossBomb.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"

namespace game {

void BossInjectorAttack::Describe(host::TypeBuilder& t) {
    t.Field("actionPointIndex", &BossInjectorAttack::actionPointIndex, "The boss's attack point bombs leave from.",
            {0, 1e6});
    t.Field("_bomb", &BossInjectorAttack::_bomb, "The bomb (a BossBomb with a rigid body).")
        .Required()
        .Carrying<BossBomb>();
    t.Field("_damage", &BossInjectorAttack::_damage, "Damage of each bomb's blast.", {0, 1e9});
    t.Field("_offsetTimeOut", &BossInjectorAttack::_offsetTimeOut, "Extra pause after a shot, on top of 0.35 s.",
            {0, 1e6});
}

void BossInjectorAttack::Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
                              const ActionPoints* actionPoints) {
    IBossAction::Init(actor, player, animator, actionPoints);
    // Needs the list handed over at Init; the authored index is turned into a transform once,
    // here.
    _actionPoint = PointAt(actionPoints, actionPointIndex);
}

void BossInjectorAttack::Shoot(host::Vector3 impulse) const {
    host::Transform* point = _actionPoint.Get();
    // Without a point or a clone the shot is silently dropped, and the calling routine carries on
    // with its timing.
    if (!point) return;
    host::GameObject* bomb = host::Instantiate(GetWorld(), _bomb, point->Position(), point->Rotation());
    if (!bomb) return;
    if (host::Rigidbody* body = bomb->GetComponent<host::Rigidbody>()) body->AddForce(impulse, host::ForceMode::Impulse);
    if (BossBomb* armed = bomb->GetComponent<BossBomb>()) armed->Fire(_damage);
}

}  // namespace game
