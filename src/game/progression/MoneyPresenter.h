#pragma once

#include "game/core/EventBehaviour.h"
#include "host/ui/Text.h"

namespace game {

/// Shows the coin total and pops it when coins are picked up.
class MoneyPresenter : public EventBehaviour {
    RW_COMPONENT(MoneyPresenter)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void Start() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void CoinsUpdated(int total, bool animated);

    host::Ref<host::Text> _moneyText;
};

}  // namespace game
