/*
 * Supplies the shared steps of a boss's ground strikes: finding the scene helpers, the timed
 * warning and the crack decal. Derived actions put these in order themselves. Both the circle and
 * the cracks are optional, and each step that uses them checks first.
 */
#include "game/bosses/BossAreaAttack.h"

#include "game/bosses/CircleFillIndicator.h"

namespace game {

void BossAreaAttack::Describe(host::TypeBuilder& t) {
    t.Field("DangerType", &BossAreaAttack::_dangerType, "Recorded as the cause on the bodies the strike hurts.");
    t.Field("_playerLayer", &BossAreaAttack::_playerLayer, "Layers whose colliders' bodies the strike hurts.");
    t.Field("_damage", &BossAreaAttack::_damage, "Hit points per collider hit.", {0, 1e9});
    t.Field("_attackDelay", &BossAreaAttack::_attackDelay, "Seconds the warning circle fills before the strike.",
            {0, 1e6});
    t.Field("_attackRadius", &BossAreaAttack::_attackRadius, "Strike radius around the boss; also its reach.",
            {0, 1e6});
}

void BossAreaAttack::Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
                          const ActionPoints* actionPoints) {
    IBossAction::Init(actor, player, animator, actionPoints);
    _circleFillIndicator = FindCircle();
    // Without cracks the reference stays empty, which turns the three crack helpers below into
    // no-ops.
    if (_usesCracks) _cracks = FindCracks();
}

// Touches visuals only; `_activated` is left as it is, since Deactivate handles that.
void BossAreaAttack::Clear() {
    if (CircleFillIndicator* circle = _circleFillIndicator.Get()) circle->Deactivate();
    HideCracks();
}

// Both branches get the same delay, so an action without a circle loses the picture but keeps its
// pause before the strike.
host::Routine BossAreaAttack::Warn(host::Vector3 at) {
    if (CircleFillIndicator* circle = _circleFillIndicator.Get()) {
        co_await circle->Activate(at, _attackRadius, _attackDelay);
    } else {
        co_await host::WaitForSeconds(_attackDelay);
    }
}

void BossAreaAttack::MoveCracks(host::Vector3 at) const {
    if (host::Transform* cracks = _cracks.Get()) cracks->SetPosition(at);
}

void BossAreaAttack::ShowCracks() const {
    // The scale is the strike's diameter: radius 3 gives 6.
    const float across = 2 * _attackRadius;
    if (host::Transform* cracks = _cracks.Get()) cracks->SetLocalScale({across, across, across});
}

void BossAreaAttack::HideCracks() const {
    // Zero scale hides the decal while leaving its object active, so ShowCracks only has to set
    // the scale again.
    if (host::Transform* cracks = _cracks.Get()) cracks->SetLocalScale(host::Vector3::Zero());
}

}  // namespace game
