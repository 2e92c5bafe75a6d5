#include "game/combat/MoneyCollector.h"

#include "game/progression/Economics.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(MoneyCollector);

void MoneyCollector::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &MoneyCollector::_layer, "Layers of the coins.");
    t.Field("_count", &MoneyCollector::_count, 20, "Coins added per coin picked up.");
}

void MoneyCollector::OnTriggerEnter(host::Collider& other) {
    host::GameObject& coin = other.GetGameObject();
    // A coin already taken (touching with a second collider in the same step) pays once.
    if (coin.IsDestroying() || !_layer.Contains(coin.Layer())) return;
    GetWorld().Destroy(coin);
    if (Economics* economics = Economics::Instance()) economics->AddCoins(_count, true);
}

}  // namespace game
