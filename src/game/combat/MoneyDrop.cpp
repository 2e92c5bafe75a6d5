/*
 * Spawns a random number of coins at the object's position and makes each jump to a point on or
 * near a ring around it. Generate then hands each coin that has a TakebleObject the magnet target
 * and activates it with the jump's duration.
 */
#include "game/combat/MoneyDrop.h"

#include <cmath>
#include <numbers>

#include "game/combat/TakebleObject.h"
#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(MoneyDrop);

void MoneyDrop::Describe(host::TypeBuilder& t) {
    t.Field("_coin", &MoneyDrop::_coin, "Template of one coin (with TakebleObject).").Required().Carrying<TakebleObject>();
    t.Field("_radius", &MoneyDrop::_radius, "Radius of the ring the coins land on.", {0, 1e4});
    t.Field("_count", &MoneyDrop::_count, "Largest number of coins (at least 1).", {1, 10000});
    t.Field("_randomness", &MoneyDrop::_randomness, "Spread of the landing angles (in slots) and of the jump height.", {0, 1e4});
    t.Field("_jumpPower", &MoneyDrop::_jumpPower, "Jump height.");
    t.Field("_jumpCount", &MoneyDrop::_jumpCount, "Number of jumps.", {1, 100});
    t.Field("_duration", &MoneyDrop::_duration, "Seconds of the jump.", {0, 1e4});
    t.Field("_player", &MoneyDrop::_player, "Magnet target handed to each coin; the enemy's target replaces it.");
}

void MoneyDrop::Generate() {
    host::World& world = GetWorld();
    host::Random& random = world.GetRandom();
    const host::Vector3 at = GetTransform().Position();
    // The integer Range leaves out its upper bound, so the + 1 lets _count itself come up.
    const int n = random.Range(1, _count + 1);
    for (int i = 0; i < n; ++i) {
        // Cosine and sine get separate offsets, so a coin can land off the exact circle; with
        // _randomness at 0 the coins sit on it, evenly spaced.
        const float u1 = random.Range(-_randomness, _randomness);
        const float u2 = random.Range(-_randomness, _randomness);
        // Four coins get slots of a quarter turn: coin 1 with both offsets at 0.5 lands at 1.5
        // slots, or 135 degrees.
        const float slots = 2 * std::numbers::pi_v<float> / static_cast<float>(n);
        const host::Vector3 landing =
            at + host::Vector3(_radius * std::cos((static_cast<float>(i) + u1) * slots), 0,
                               _radius * std::sin((static_cast<float>(i) + u2) * slots));
        host::GameObject* coin = host::Instantiate(world, _coin, at, host::Quaternion::Identity());
        // Drawn before the null test, so a failed spawn uses up as many random numbers here as a
        // good one.
        const float u3 = random.Range(-_randomness, _randomness);
        if (!coin) continue;
        host::Tween::Jump(coin->GetTransform(), landing, _jumpPower + u3, _jumpCount, _duration).SetEase(host::Ease::OutSine);
        if (TakebleObject* takeble = coin->GetComponent<TakebleObject>()) {
            takeble->SetMagnetTarget(_player.Get());
            takeble->Activate(_duration, _duration);
        }
    }
}

}  // namespace game
