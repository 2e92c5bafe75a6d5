#pragma once

#include "game/core/Singleton.h"
#include "host/core/Event.h"

namespace game {

/// Owner of the coin total: stores it after every change and tells the listeners.
class Economics : public Singleton<Economics> {
    RW_COMPONENT(Economics)
public:
    /// The total; its authored value is the starting amount, to which the stored total's absolute
    /// value is added.
    int coins = 0;
    /// (total, animated) after every change.
    host::Event<int, bool> OnCoinsUpdated;

    static void Describe(host::TypeBuilder& t);

    /// Adds the absolute value of `value`. Every change stops at the int limits instead of wrapping.
    void AddCoins(int value, bool animated);
    /// Subtracts `value` without a check (callers check first).
    void ReduceCoins(int value, bool animated);

protected:
    void Awake() override;

private:
    void UpdateCoinsReference(bool animated);

    bool _useSave = false;
};

}  // namespace game
