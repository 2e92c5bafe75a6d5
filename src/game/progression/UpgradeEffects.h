#pragma once

#include <memory>
#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/math/Color.h"
#include "host/tween/Tween.h"

namespace host {
class Material;
}

namespace game {

/// A coloured glow on the player while an upgrade button is pressed: it fades in, holds and
/// fades out again.
class UpgradeEffects : public host::Component {
    RW_COMPONENT(UpgradeEffects)
public:
    static void Describe(host::TypeBuilder& t);

    /// Shows the effect in colour `index` for 0.75 s, then hides it.
    void ActivateEffect(int index);
    void DeactivateEffect();

private:
    host::Routine Appear(int index);
    host::Routine Disappear();
    void AlphaTo(float alpha);

    host::Ref<host::GameObject> _upgradeObject;
    std::shared_ptr<host::Material> _upgradeMaterial;
    std::vector<host::Color> _colors;

    host::Tween _tween;
    host::RoutineHandle _Appear;
    host::RoutineHandle _Diappear;
};

}  // namespace game
