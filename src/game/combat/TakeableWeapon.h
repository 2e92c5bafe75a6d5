#pragma once

#include <memory>

#include "game/combat/GunItem.h"
#include "host/core/Component.h"
#include "host/core/LayerMask.h"

namespace game {

/// A gun lying on the ground: the player who walks into its trigger takes it. One the player has
/// just dropped waits until the player has left its trigger.
class TakeableWeapon : public host::Component {
    RW_COMPONENT(TakeableWeapon)
public:
    /// Just dropped by the player: not to be taken before the player leaves the trigger.
    bool Dropped = false;

    static void Describe(host::TypeBuilder& t);

    const std::shared_ptr<GunItem>& GetGunItem() const { return _gunItem; }
    void SetGunItem(std::shared_ptr<GunItem> gunItem) { _gunItem = std::move(gunItem); }
    TakeableWeapon* SetDropped() {
        Dropped = true;
        return this;
    }

protected:
    void Awake() override;
    void OnTriggerEnter(host::Collider& other) override;
    void OnTriggerExit(host::Collider& other) override;

private:
    bool IsTaker(const host::Collider& other) const;

    std::shared_ptr<GunItem> _gunItem;
    host::LayerMask _layer;  // whoever may take it (the player)
    bool _taken = false;
};

}  // namespace game
