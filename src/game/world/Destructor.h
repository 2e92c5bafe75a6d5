#pragma once

#include "host/content/Template.h"
#include "host/core/Component.h"

namespace game {

/// Breaks its object into debris when the object is destroyed while the scene plays: the effect
/// one unit above, the broken version in its place, and each of the broken version's pieces
/// (direct children with a rigid body) thrown outward. Nothing is left at a scene unload or quit,
/// nor when only this component is removed.
class Destructor : public host::Component {
    RW_COMPONENT(Destructor)
public:
    static constexpr float kPushStrength = 20;
    static constexpr float kPushRadius = 4;
    static constexpr float kPushUpward = 2;

    static void Describe(host::TypeBuilder& t);

protected:
    void OnApplicationQuit() override { _quited = true; }
    void OnDestroy() override;

private:
    host::Template _destructedTemplate;
    host::Template _destructedEffect;

    bool _quited = false;
};

}  // namespace game
