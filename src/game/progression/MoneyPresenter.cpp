#include "game/progression/MoneyPresenter.h"

#include <string>

#include "game/progression/Economics.h"
#include "host/tween/Tween.h"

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

void MoneyPresenter::Start() {
    if (Economics* economics = Economics::Instance()) _moneyText->SetText(std::to_string(economics->coins));
}

void MoneyPresenter::CoinsUpdated(int total, bool animated) {
    _moneyText->SetText(std::to_string(total));
    if (!animated) return;
    host::Transform& label = _moneyText->GetTransform();
    host::Tween::Scale(label, 1.2f, 0.2f).SetEase(host::Ease::InOutSine).OnComplete([ref = host::Ref<host::Transform>(label)] {
        if (host::Transform* t = ref.Get()) host::Tween::Scale(*t, 1.0f, 0.5f).SetEase(host::Ease::InOutSine);
    });
}

}  // namespace game
