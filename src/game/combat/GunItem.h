#pragma once

#include <memory>
#include <string>

#include "game/combat/Ammo.h"
#include "game/combat/Gun.h"
#include "game/player/CharacterAnimation.h"
#include "host/content/Template.h"
#include "host/math/Vector3.h"

namespace game {

/// The record of one gun kind, authored as a content file: its model and bullet templates, its
/// starting parameters and its look on the weapon bar. A copy gets parameters of its own, so
/// each equipped copy keeps its own counts.
struct GunItem {
    RW_STRUCT(GunItem)

    /// The identity of the kind (a dropped gun finds its ground pickup by it).
    std::string name;
    /// The gun model with its Gun.
    host::Template gun;
    host::Template bullet;
    /// Starting values and, once equipped, the current counts (shared with the held gun).
    std::shared_ptr<Gun::GunParametrs> parametrs = std::make_shared<Gun::GunParametrs>();
    std::string gunImage;
    std::string ammunitionImage;
    host::Vector3 gunPosition;
    host::Vector3 gunRotation;
    AmmoKind ammoType = AmmoKind::AR;
    CharacterAnimation::StateUp fireState = CharacterAnimation::StateUp::None;

    GunItem() = default;
    GunItem(const GunItem& other);
    GunItem& operator=(const GunItem& other);
    GunItem(GunItem&&) = default;
    GunItem& operator=(GunItem&&) = default;

    static void Describe(host::TypeBuilder& t);
};

}  // namespace game
