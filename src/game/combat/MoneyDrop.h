#pragma once

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"

namespace game {

/// The coins a killed enemy spills: a random number of them jump out onto a ring around it and
/// are told to fly to the player.
class MoneyDrop : public host::Component {
    RW_COMPONENT(MoneyDrop)
public:
    static void Describe(host::TypeBuilder& t);

    /// The magnet target handed to every coin spilled from now on.
    void SetTarget(host::GameObject* target) { _player = target; }
    /// Spills between 1 and `_count` coins.
    void Generate();

private:
    host::Template _coin;
    float _radius = 1;
    int _count = 1;
    float _randomness = 0;
    float _jumpPower = 1;
    int _jumpCount = 1;
    float _duration = 0.5f;
    host::Ref<host::GameObject> _player;
};

}  // namespace game
