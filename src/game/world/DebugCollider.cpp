/*
 * Registers a single colour field, red unless content sets another, and draws nothing itself.
 */
#include "game/world/DebugCollider.h"

namespace game {

RW_REGISTER_COMPONENT(DebugCollider);

void DebugCollider::Describe(host::TypeBuilder& t) {
    t.Field("_color", &DebugCollider::_color, host::Color::Red(), "Colour the box is drawn in while editing.");
}

}  // namespace game
