#pragma once

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/LayerMask.h"

namespace game {

/// Authoring data for tinting an effect by the ground below it; nothing in the game reads it.
class EffectRayColorPicker : public host::Component {
    RW_COMPONENT(EffectRayColorPicker)
public:
    static void Describe(host::TypeBuilder& t);

private:
    host::LayerMask _layer;
    host::Template _effect;
};

}  // namespace game
