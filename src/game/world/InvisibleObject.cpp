/*
 * Registers the marker component, which has no fields or behaviour.
 */
#include "game/world/InvisibleObject.h"

namespace game {

RW_REGISTER_COMPONENT(InvisibleObject);

}  // namespace game
