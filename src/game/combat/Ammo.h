#pragma once

#include <cstdint>

#include "host/core/Component.h"

namespace game {

/// The kind of rounds a gun takes (content and the schema call it "Ammo.Type": inside a
/// component the name Type is the engine's type record).
enum class AmmoKind : std::int32_t { AR = 0, PP = 1, SHOTGUN = 2, ARROW = 3 };
inline const host::EnumInfo& DescribeEnum(AmmoKind) {
    static const host::EnumInfo info = host::EnumInfo::Of<AmmoKind>(
        "Ammo.Type", {{"AR", AmmoKind::AR}, {"PP", AmmoKind::PP}, {"SHOTGUN", AmmoKind::SHOTGUN},
                      {"ARROW", AmmoKind::ARROW}});
    return info;
}

/// An ammunition pickup: which guns it refills and with how many rounds. The shooter collects it
/// by contact; it never changes at run time.
class Ammo : public host::Component {
    RW_COMPONENT(Ammo)
public:
    static void Describe(host::TypeBuilder& t);

    AmmoKind AmmoType() const { return _ammoType; }
    int Count() const { return _count; }

private:
    AmmoKind _ammoType = AmmoKind::AR;
    int _count = 0;
};

}  // namespace game
