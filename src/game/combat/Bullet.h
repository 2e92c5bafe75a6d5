#pragma once

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/math/Vector3.h"

namespace game {

/// A simple projectile: moves a fixed distance per physics step along its own forward axis,
/// damages the bodies whose trigger colliders it enters (double on a critical hit), survives a
/// set number of hits, and vanishes on anything else or after 3 seconds. A lodging bullet (an
/// arrow) sticks in a body once its hits are spent instead.
class Bullet : public host::Component {
    RW_COMPONENT(Bullet)
public:
    static constexpr float kLifetime = 3;
    static constexpr int kCriticalFactor = 2;

    static void Describe(host::TypeBuilder& t);

    /// Arms the bullet: damage of one hit and whether it is critical.
    void Fire(int damage, bool critical);
    /// Hits a target the barrel reaches through: one standing between `breech` and the bullet's
    /// start is already behind the bullet, which would never enter its trigger.
    void HitInBarrel(host::Vector3 breech);

    int Damage() const { return _damage; }
    bool Critical() const { return _critical; }
    bool Stucked() const { return _stucked; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    /// Contacts in the order: hit effect; lodging; a hit on a target trigger; anything else.
    void OnTriggerEnter(host::Collider& other) override;

private:
    void Lodge(host::GameObject& target);
    void Hit(host::GameObject& target);
    void Vanish();

    host::LayerMask _layer;      // whose trigger colliders take hits
    float _speed = 0;    // distance per physics step
    int _penetrationCount = 0;
    bool _stuck = false;
    host::LayerMask _bodyLayer;  // what a lodging bullet sticks to
    host::Template _hitEffect;
    host::Template _criticalHitEffect;

    int _currentPenetrationCount = 0;
    int _damage = 0;
    bool _critical = false;
    bool _stucked = false;
    bool _gone = false;   // stopped by something that is not a hit: destroyed after its step
    bool _spent = false;  // destroyed
};

}  // namespace game
