/*
 * Registers a reference to an explosion move, which other code reads through GetExplosion.
 */
#include "game/world/Dinamit.h"

#include "game/action/Explosion.h"

namespace game {

RW_REGISTER_COMPONENT(Dinamit);

void Dinamit::Describe(host::TypeBuilder& t) {
    t.Field("_explosion", &Dinamit::_explosion, "The explosion move that throws this dynamite.");
}

}  // namespace game
