/*
 * Resolves the authored attack point when the action is readied; Act itself takes a single frame,
 * so in the boss's cycle it fills a turn with little more than the pauses around it.
 */
#include "game/bosses/BossLazerAttack.h"

namespace game {

RW_REGISTER_COMPONENT(BossLazerAttack);

void BossLazerAttack::Describe(host::TypeBuilder& t) {
    t.Field("_actionPointIndex", &BossLazerAttack::_actionPointIndex, "The boss's attack point it fires from.",
            {0, 1e6});
}

void BossLazerAttack::Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
                           const ActionPoints* actionPoints) {
    IBossAction::Init(actor, player, animator, actionPoints);
    _actionPoint = PointAt(actionPoints, _actionPointIndex);
}

host::Routine BossLazerAttack::Act() { co_await host::NextFrame(); }

}  // namespace game
