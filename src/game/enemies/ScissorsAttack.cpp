/*
 * Launches the scissors held in the hand in a straight line. Attack takes the aim, starts the
 * trail on the held object, then has Release let it go and pushes the body it returns.
 */
#include "game/enemies/ScissorsAttack.h"

#include "game/combat/Body.h"
#include "game/enemies/Scissors.h"
#include "host/physics/Rigidbody.h"

namespace game {

RW_REGISTER_COMPONENT(ScissorsAttack);

void ScissorsAttack::Describe(host::TypeBuilder& t) {
    HandThrowAttack::Describe(t);
    t.Field("_scissorsTemplate", &ScissorsAttack::_scissorsTemplate, "The projectile: Scissors and a rigid body.")
        .Required()
        .Carrying<Scissors>();
    t.Field("_power", &ScissorsAttack::_power, "Impulse of the throw.", {0, 1e6});
}

void ScissorsAttack::Attack(Body* target, host::Transform& /*actor*/) {
    if (!target) return;
    const host::Vector3 aim = Aim(target->GetTransform());
    host::GameObject* scissors = InHand();
    if (Scissors* s = scissors ? scissors->GetComponent<Scissors>() : nullptr) s->Throw();
    // When Release returns no body there is no push. With the default power of 10, an aim of (0,
    // 0, 1) gives an impulse of (0, 0, 10).
    if (host::Rigidbody* body = Release(aim)) body->AddForce(aim * _power, host::ForceMode::Impulse);
}

}  // namespace game
