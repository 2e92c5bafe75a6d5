#pragma once

#include "game/core/EventBehaviour.h"
#include "host/core/Event.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"

namespace game {

class Body;
class Follower;
class Movement;
class Rig;

/// The death of a runner (or of an enemy of the stretch): ragdoll, camera shake, the run
/// stopped, then the level scene loaded again 1 s later, or the level won at once.
class DieChecker : public EventBehaviour {
    RW_COMPONENT(DieChecker)
public:
    /// Raised first thing in Die.
    host::Event<> OnDie;

    static void Describe(host::TypeBuilder& t);

    /// Runs the death. Every call does the ragdoll, shake and stop again, but the level is
    /// reloaded or won only by the first: a second death must not reload twice or win twice.
    void Die();

    bool Died() const { return _died; }

protected:
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnCollisionEnter(const host::Collision& collision) override;

private:
    host::LayerMask _layer;
    host::Ref<Movement> _movement;
    host::Ref<Follower> _follower;
    host::Ref<host::Transform> _bodyTransform;
    host::Ref<Body> _body;
    host::Ref<Rig> _rig;
    bool _restartScene = false;
    bool _died = false;
};

}  // namespace game
