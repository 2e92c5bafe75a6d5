/*
 * Logs a fixed text on a particle collision, whatever was hit.
 */
#include "game/enemies/Spew.h"

#include "game/core/Log.h"

namespace game {

RW_REGISTER_COMPONENT(Spew);

void Spew::OnParticleCollision(host::GameObject& /*other*/) { Log::_("PART COLLIDE"); }

}  // namespace game
