#include "game/core/Finish.h"

#include "game/action/Movement.h"
#include "game/core/GameManager.h"
#include "game/core/Tools.h"
#include "game/player/CharacterAnimation.h"
#include "host/core/GameObject.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(Finish);

void Finish::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &Finish::_layer, "Layers whose colliders finish the level.");
}

void Finish::OnTriggerEnter(host::Collider& other) {
    if (_finished || !Tools::HasLayer(_layer, other.GetGameObject().Layer())) return;
    // One win per line: walking out and back in would replay the win animation (the level
    // sequencer already takes only the level's first outcome).
    _finished = true;
    if (Movement* movement = Movement::Of(other.GetGameObject())) movement->RemoveSpeed(true, 0.5f);
    if (CharacterAnimation* animation = other.GetGameObject().GetComponent<CharacterAnimation>()) animation->Win();
    if (GameManager* game = GameManager::Instance()) game->LevelWin(false);
}

}  // namespace game
