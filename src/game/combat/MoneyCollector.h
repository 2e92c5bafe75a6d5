#pragma once

#include "host/core/Component.h"
#include "host/core/LayerMask.h"

namespace game {

/// On the player: every coin it touches is used up and adds `_count` coins to the wallet.
class MoneyCollector : public host::Component {
    RW_COMPONENT(MoneyCollector)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    host::LayerMask _layer;
    int _count = 20;
};

}  // namespace game
