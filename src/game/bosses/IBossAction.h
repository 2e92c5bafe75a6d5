#pragma once

#include <vector>

#include "game/bosses/Animate.h"
#include "game/combat/DangerType.h"
#include "host/animation/Animator.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"
#include "host/math/Vector3.h"

namespace game {

class CircleFillIndicator;

/// One thing a boss does, on its own object cloned from a template: the boss controller readies
/// it once (Init) and then awaits its performances (Act). Action objects outlive their boss, so
/// everything an action does each frame first asks whether its boss is still there.
class IBossAction : public host::Component {
public:
    using ActionPoints = std::vector<host::Ref<host::Transform>>;

    /// Once, right after cloning: the boss's own object, its target, its animation controller and,
    /// for attack actions, its attack points (null for the idle and the appear action).
    virtual void Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
                      const ActionPoints* actionPoints);
    /// One performance. The controller awaits it as a nested routine, so it dies with the boss.
    virtual host::Routine Act() = 0;
    /// Ends what the action keeps up each frame after its performance; harmless when inactive.
    virtual void Deactivate() {}
    /// The action's reach: a close-range action is used only on a target inside it.
    virtual float GetAttackRadius() const = 0;
    /// The boss is gone: hides the shared markers the action shows; harmless when none shows.
    virtual void Clear() {}
    /// The attack point the action works from, -1 for none (such an action cannot idle or appear).
    virtual int ActionPointIndex() const { return -1; }

    host::GameObject* Actor() const { return _actor.Get(); }

protected:
    void SetAnimation(BossAction code) const { Animate::Boss(_animator.Get(), code); }
    /// Blends the boss's rotation a little (0.0125 per frame) toward facing the player about the
    /// vertical axis, keeping the direction in `lookDirection`.
    void TurnToPlayer(host::Vector3& lookDirection) const;
    /// Hurts the body of every collider on `layer` within `radius` of the boss, once per collider.
    void AreaStrike(float radius, host::LayerMask layer, int damage, DangerType cause) const;
    static void LandingShake();
    /// The level's shared warning circle and crack decal, found by tag; a level without them
    /// says so once in the host log and the actions leave those steps out.
    CircleFillIndicator* FindCircle();
    host::Transform* FindCracks();
    /// Attack point `index`, empty when there is none.
    static host::Transform* PointAt(const ActionPoints* points, int index);

    host::Ref<host::GameObject> _actor;
    host::Ref<host::GameObject> _player;
    host::Ref<host::Animator> _animator;
};

}  // namespace game
