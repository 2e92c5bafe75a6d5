#pragma once

#include "game/combat/DangerType.h"
#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {
class Rigidbody;
}

namespace game {

/// The boss's bomb: it flies under physics with a shadow growing on the ground below it, blows up
/// on touching anything that is not floor, and on landing on floor splits into twenty bombs
/// scattered within 10 units, one every 0.2 s, before it goes.
///
/// Splitting feeds itself (each bomb that lands on floor splits again), so a scene holds at most
/// MaxLiveBombs bombs: a split at the cap makes no more. A bomb that falls more than
/// FallOutDepth below where it started without touching anything is removed silently.
class BossBomb : public host::Component {
    RW_COMPONENT(BossBomb)
public:
    static constexpr int MaxLiveBombs = 60;
    static constexpr int SplitCount = 20;
    static constexpr float FallOutDepth = 100;

    static void Describe(host::TypeBuilder& t);

    void Fire(int damage) { _damage = damage; }
    /// Hands the rigid body back to physics.
    void Normalize();
    void NotSeparatable() { _canSeparate = false; }

    int Damage() const { return _damage; }
    bool CanSeparate() const { return _canSeparate; }
    host::GameObject* Shadow() const { return _shadowInstance.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const host::Collision& collision) override;

private:
    host::Routine Separate();
    void Explode();
    /// Removes the shadow, then the bomb.
    void Remove();
    void PlaceShadow();

    DangerType _dangerType = DangerType::EnemyBoss_1;
    host::LayerMask _floorLayer;
    host::LayerMask _groudLayer;
    host::LayerMask _playerLayer;
    float _radius = 1;
    host::Template _effect;
    host::Template _shadow;

    // Set by whoever fires it; a clone starts from these again.
    int _damage = 2;
    bool _canSeparate = true;
    float _startY = 0;
    float _targetY = 0;
    bool _gone = false;
    host::Ref<host::GameObject> _shadowInstance;
    host::RoutineHandle _separating;
};

}  // namespace game
