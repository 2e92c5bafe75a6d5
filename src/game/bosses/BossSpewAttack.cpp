/*
 * Plays a particle effect from an attack point while the boss turns. Init mounts the effect once
 * and keeps its particle system; Act times the animation and the play, and Update does the turning
 * from the moment Act begins until Deactivate.
 */
#include "game/bosses/BossSpewAttack.h"

#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/physics/ParticleSystem.h"

namespace game {

namespace {
constexpr float kWindUp = 1.5f;
constexpr float kSpew = 3;
constexpr float kSpinSpeed = 10;
}  // namespace

RW_REGISTER_COMPONENT(BossSpewAttack);

void BossSpewAttack::Describe(host::TypeBuilder& t) {
    t.Field("_effect", &BossSpewAttack::_effect, "The spew's particle effect, mounted on the attack point.")
        .Required()
        .Carrying<host::ParticleSystem>();
    t.Field("_actionPointIndex", &BossSpewAttack::_actionPointIndex, "The boss's attack point it spews from.",
            {0, 1e6});
    t.Field("_rotateAround", &BossSpewAttack::_rotateAround, "Spins the action's object instead of turning the boss.");
}

void BossSpewAttack::Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
                          const ActionPoints* actionPoints) {
    IBossAction::Init(actor, player, animator, actionPoints);
    host::Transform* point = PointAt(actionPoints, _actionPointIndex);
    // Without a point no effect is created, and Act then runs its animation and waits alone.
    if (!point) return;
    if (host::GameObject* effect = host::Instantiate(GetWorld(), _effect, point)) {
        // Zeroes the local offset and rotation, so the effect sits exactly on its parent point and
        // moves with it.
        effect->GetTransform().SetLocalPosition(host::Vector3::Zero());
        effect->GetTransform().SetLocalRotation(host::Quaternion::Identity());
        _effectInstance = effect->GetComponent<host::ParticleSystem>();
    }
}

host::Routine BossSpewAttack::Act() {
    _activated = true;
    SetAnimation(BossAction::Spew);
    co_await host::WaitForSeconds(kWindUp);
    if (host::ParticleSystem* effect = _effectInstance.Get()) effect->Play();
    // Together with the wind-up the action lasts 1.5 + 3 = 4.5 s. _activated stays set afterwards,
    // so the turning goes on until Deactivate is called.
    co_await host::WaitForSeconds(kSpew);
    SetAnimation(BossAction::Idle);
}

void BossSpewAttack::Update() {
    if (!_activated || !_actor) return;
    if (_rotateAround) {
        // Scaled by the frame time to keep the speed independent of the frame rate: at 60 frames
        // per second, a step is 10 / 60, about 0.17.
        GetTransform().Rotate({0, kSpinSpeed * GetWorld().GetTime().DeltaTime(), 0});
    } else {
        TurnToPlayer(_lookDirection);
    }
}

}  // namespace game
