#pragma once

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/LayerMask.h"

namespace game {

/// An explosive barrel: a bullet of `_bulletLayer` entering it shakes the camera, leaves the
/// explosion effect, takes 10 hit points from every body of `_enemyLayer` within `_radius` (once
/// per body, however many of its colliders are in reach) and removes the barrel. It blows up
/// once, even when a burst puts several bullets into it in one step.
class FireBarrel : public host::Component {
    RW_COMPONENT(FireBarrel)
public:
    static constexpr int kDamage = 10;

    static void Describe(host::TypeBuilder& t);

    bool Exploded() const { return _exploded; }

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    void Explode();

    host::LayerMask _bulletLayer;
    host::LayerMask _enemyLayer;
    float _radius = 3;
    host::Template _effect;

    bool _exploded = false;
};

}  // namespace game
