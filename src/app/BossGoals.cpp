/*
 * Sums one horizontal push for each visible warning circle, large enemy and bomb shadow whose
 * clearance the player stands inside, so opposite threats can cancel and several on one side add
 * up. Nothing is remembered between calls, and the result stays zero when no threat is near
 * enough.
 */
#include "app/BossGoals.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"

namespace app {
namespace {

bool Shown(const host::GameObject& o) { return o.ActiveInHierarchy() && !o.IsDestroying(); }

}  // namespace

host::Vector3 BossGoals::Threat(const host::World& world, host::Vector3 at) {
    host::Vector3 away;
    // Pushes away from `from` when within `clear` of it, harder the closer, by `urgency` at most.
    const auto keepOff = [&](host::Vector3 from, float clear, float urgency) {
        host::Vector3 d(at.x - from.x, 0, at.z - from.z);
        const float length = d.Magnitude();
        if (length >= clear) return;
        d = length > 1e-4f ? d * (1 / length) : host::Vector3(1, 0, 0);
        away = away + d * (urgency * (clear - length) / clear + 0.3f);
    };
    for (host::GameObject* circle : world.FindGameObjectsWithTag("RadialIndicator")) {
        const host::Transform& t = circle->GetTransform();
        const float across = t.LocalScale().x;
        if (!Shown(*circle) || across < 1e-3f) continue;
        const float fill = t.ChildCount() > 0 ? t.GetChild(0)->LocalScale().x : 0;
        // The fill raises the urgency: a circle 4 across with fill 0.5 gets clearance 3.2 and
        // urgency 2, so at distance 1.6 it pushes with 2 * 0.5 + 0.3 = 1.3.
        keepOff(t.Position(), across / 2 + kCircleMargin, 1 + 2 * fill);
    }
    for (host::GameObject* enemy : world.FindGameObjectsWithTag("Enemy")) {
        if (Shown(*enemy) && enemy->GetTransform().LossyScale().x >= kBossScale) {
            keepOff(enemy->GetTransform().Position(), kBossReach, 1);
        }
    }
    for (host::GameObject* shadow : world.FindGameObjectsWithTag("BombShadow")) {
        if (Shown(*shadow)) keepOff(shadow->GetTransform().Position(), kShadowClear, 1.5f);
    }
    return away;
}

}  // namespace app
