/*
 * Registers a layer mask and an effect template as content fields; it has no behaviour that acts
 * on them.
 */
#include "game/world/EffectRayColorPicker.h"

namespace game {

RW_REGISTER_COMPONENT(EffectRayColorPicker);

void EffectRayColorPicker::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &EffectRayColorPicker::_layer, "Layers of the ground the colour would be read from.");
    t.Field("_effect", &EffectRayColorPicker::_effect, "The effect that would be tinted.");
}

}  // namespace game
