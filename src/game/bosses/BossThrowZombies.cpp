/*
 * Plays the take animation, then the throw animation, and only after both waits spawns the listed
 * zombies at the attack point that Init looked up. Each one spawned is aimed at the player and set
 * falling, in list order and with no wait between them.
 */
#include "game/bosses/BossThrowZombies.h"

#include "game/enemies/Throwed.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"

namespace game {

namespace {
constexpr float kTake = 0.1f;
constexpr float kThrow = 1.02f;
}  // namespace

RW_REGISTER_COMPONENT(BossThrowZombies);

void BossThrowZombies::Describe(host::TypeBuilder& t) {
    t.Field("_zombies", &BossThrowZombies::_zombies, "Thrown zombies (each with a Throwed), in throw order.")
        .Carrying<Throwed>();
    t.Field("_actionPointIndex", &BossThrowZombies::_actionPointIndex, "The boss's attack point they leave from.",
            {0, 1e6});
}

void BossThrowZombies::Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
                            const ActionPoints* actionPoints) {
    IBossAction::Init(actor, player, animator, actionPoints);
    _actionPoint = PointAt(actionPoints, _actionPointIndex);
}

host::Routine BossThrowZombies::Act() {
    SetAnimation(BossAction::Take);
    co_await host::WaitForSeconds(kTake);
    SetAnimation(BossAction::Throw);
    co_await host::WaitForSeconds(kThrow);
    // Read only now, after 0.1 + 1.02 = 1.12 s of waits, because the point may have gone
    // meanwhile; with no point the performance ends without a throw.
    host::Transform* point = _actionPoint.Get();
    if (!point) co_return;
    for (const host::Template& zombie : _zombies) {
        host::GameObject* thrown = host::Instantiate(GetWorld(), zombie, point->Position(), point->Rotation());
        // One failed spawn skips that zombie alone, and the rest still fly.
        if (!thrown) continue;
        thrown->GetTransform().SetEulerAngles(point->EulerAngles());
        if (Throwed* flight = thrown->GetComponent<Throwed>()) {
            flight->SetTarget(_player.Get());
            flight->Fall();
        }
    }
}

}  // namespace game
