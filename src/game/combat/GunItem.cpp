/*
 * Copies gun records so that each copy owns a separate parameter object, while a move hands over
 * the existing one. Copy assignment combines the two, and Describe exposes the fields to authored
 * content.
 */
#include "game/combat/GunItem.h"

#include <utility>

#include "game/combat/Bullet.h"

namespace game {

RW_REGISTER_STRUCT(GunItem);

// The parameters are cloned through the pointer, so other.parametrs must not be null; sharing it
// would make two copies spend the same rounds. A field added to the struct has to be added to this
// list as well.
GunItem::GunItem(const GunItem& other)
    : name(other.name),
      gun(other.gun),
      bullet(other.bullet),
      parametrs(std::make_shared<Gun::GunParametrs>(*other.parametrs)),
      gunImage(other.gunImage),
      ammunitionImage(other.ammunitionImage),
      gunPosition(other.gunPosition),
      gunRotation(other.gunRotation),
      ammoType(other.ammoType),
      fireState(other.fireState) {}

GunItem& GunItem::operator=(const GunItem& other) {
    // Copying first leaves this record unchanged if the copy throws, and also covers
    // self-assignment.
    GunItem copy(other);
    *this = std::move(copy);
    return *this;
}

void GunItem::Describe(host::TypeBuilder& t) {
    t.Field("name", &GunItem::name, "Identity of the gun kind; a dropped gun finds its pickup by it.");
    t.Field("gun", &GunItem::gun, "Template of the gun model with its Gun.").Required().Carrying<Gun>();
    t.Field("bullet", &GunItem::bullet, "Template of the bullet a shot spawns.").Required().Carrying<Bullet>();
    t.Field("parametrs", &GunItem::parametrs, "Starting parameters and counts.");
    t.Field("gunImage", &GunItem::gunImage, "Sprite of the gun on the weapon bar.");
    t.Field("ammunitionImage", &GunItem::ammunitionImage, "Sprite of its ammunition (carried, not shown).");
    t.Field("gunPosition", &GunItem::gunPosition, "Carried, not read.");
    t.Field("gunRotation", &GunItem::gunRotation, "Carried, not read.");
    t.Field("ammoType", &GunItem::ammoType, "Which ammunition pickups refill the gun.");
    t.Field("fireState", &GunItem::fireState, "Firing pose kind handed to the gun.");
}

}  // namespace game
