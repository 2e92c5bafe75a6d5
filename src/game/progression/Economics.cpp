#include "game/progression/Economics.h"

#include <cstdlib>

#include "game/core/SaveSystem.h"

namespace game {

RW_REGISTER_COMPONENT(Economics);

void Economics::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Field("coins", &Economics::coins, "Starting coin total (the stored total is added on start).");
    t.Field("_useSave", &Economics::_useSave, "Read and store the total (money.json).");
}

void Economics::Awake() {
    Singleton::Awake();
    if (IsDestroying()) return;  // a later copy that removed itself
    if (_useSave) {
        const SerializableInt stored = SaveSystem::Load(SaveSystem::MoneySavePath(), SerializableInt{});
        coins += std::abs(stored.value);
        UpdateCoinsReference(false);
    }
}

void Economics::AddCoins(int value, bool animated) {
    coins += std::abs(value);
    UpdateCoinsReference(animated);
}

void Economics::ReduceCoins(int value, bool animated) {
    coins -= value;
    UpdateCoinsReference(animated);
}

void Economics::UpdateCoinsReference(bool animated) {
    OnCoinsUpdated.Raise(coins, animated);
    if (_useSave) SaveSystem::Save(SerializableInt{coins}, SaveSystem::MoneySavePath());
}

}  // namespace game
