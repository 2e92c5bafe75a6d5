/*
 * Mirrors the coin total into a label: Start writes the total as it stands, and the OnCoinsUpdated
 * handler rewrites it after each change, adding a pop when the change is marked animated.
 */
#include "game/progression/MoneyPresenter.h"

#include <string>

#include "game/core/Tools.h"
#include "game/progression/Economics.h"

namespace game {

RW_REGISTER_COMPONENT(MoneyPresenter);

void MoneyPresenter::Describe(host::TypeBuilder& t) {
    t.Field("_moneyText", &MoneyPresenter::_moneyText, "The label showing the coin total.");
}

void MoneyPresenter::RegisterEvents() {
    if (Economics* economics = Economics::Instance()) economics->OnCoinsUpdated.Add(this, &MoneyPresenter::CoinsUpdated);
}

void MoneyPresenter::UnregisterEvents() {
    if (Economics* economics = Economics::Instance()) {
        economics->OnCoinsUpdated.Remove(this, &MoneyPresenter::CoinsUpdated);
    }
}

// The event reports changes only, so this first write is what shows a total that has not changed
// yet.
void MoneyPresenter::Start() {
    if (Economics* economics = Economics::Instance()) _moneyText->SetText(std::to_string(economics->coins));
}

void MoneyPresenter::CoinsUpdated(int total, bool animated) {
    _moneyText->SetText(std::to_string(total));
    if (!animated) return;
    Tools::Pop(_moneyText->GetTransform());
}

}  // namespace game
