#pragma once

#include "game/core/EventBehaviour.h"
#include "host/core/Ref.h"

namespace game {

class Body;

/// Loses the level (to be repeated) when the player's body dies, remembering what killed it.
class GameOverChecker : public EventBehaviour {
    RW_COMPONENT(GameOverChecker)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void PlayerDied();

    host::Ref<Body> _body;
};

}  // namespace game
