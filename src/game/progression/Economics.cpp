/*
 * Keeps the coin total and changes it along one path: the new total is computed in 64 bits,
 * clamped to int, then passed through UpdateCoinsReference, which tells the listeners and, with
 * saving on, stores it. Awake takes the same path after adding the stored amount, without
 * animation.
 */
#include "game/progression/Economics.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "game/core/SaveSystem.h"

namespace game {

namespace {

// Sums in 64 bits cannot overflow from int operands; the total stays in the int range.
int Saturated(std::int64_t total) {
    return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Widened before the absolute value is taken, because -2147483648 has no positive counterpart in a
// 32-bit int.
std::int64_t Magnitude(int value) { return std::llabs(static_cast<std::int64_t>(value)); }

}  // namespace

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
        coins = Saturated(std::int64_t{coins} + Magnitude(stored.value));
        UpdateCoinsReference(false);
    }
}

void Economics::AddCoins(int value, bool animated) {
    coins = Saturated(std::int64_t{coins} + Magnitude(value));
    UpdateCoinsReference(animated);
}

void Economics::ReduceCoins(int value, bool animated) {
    coins = Saturated(std::int64_t{coins} - value);
    UpdateCoinsReference(animated);
}

// The save comes after the listeners have run and reads coins again, so it includes a change made
// by a listener.
void Economics::UpdateCoinsReference(bool animated) {
    OnCoinsUpdated.Raise(coins, animated);
    if (_useSave) SaveSystem::Save(SerializableInt{coins}, SaveSystem::MoneySavePath());
}

}  // namespace game
