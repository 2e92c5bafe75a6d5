/*
 * Appends to two lists in step, so an ally and the gun it held on joining share an index.
 */
#include "game/squad/AllyJoin.h"

#include "game/combat/Gun.h"
#include "game/squad/Ally.h"

namespace game {

RW_REGISTER_COMPONENT(AllyJoin);

void AllyJoin::Describe(host::TypeBuilder& /*t*/) {}

void AllyJoin::Join(Ally& ally) {
    _joinedAlly.emplace_back(&ally);
    _allyGuns.emplace_back(ally.GetGun());
}

}  // namespace game
