#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/tween/Tween.h"

namespace host {
class Transform;
}

namespace game {

/// The ring at the player's feet that shows the held gun's range. Its art has radius 1 at unit
/// scale, so its scale is the range it shows. It spins in place and hides itself once the
/// followed object is gone.
class AttackRadiusPresenter : public host::Component {
    RW_COMPONENT(AttackRadiusPresenter)
public:
    static constexpr float kShrinkTime = 0.2f;
    static constexpr float kGrowTime = 0.4f;

    static void Describe(host::TypeBuilder& t);

    /// Shrinks to nothing, then grows to `radius`. A later Change cuts the shrink short, not the
    /// growth.
    void Change(float radius);
    void Disable();

protected:
    void Update() override;

private:
    float _rotateSpeed = 0;  // degrees per frame
    host::Ref<host::Transform> _followTarget;
    host::Tween _tween;
};

}  // namespace game
