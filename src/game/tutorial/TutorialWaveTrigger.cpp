/*
 * Starts one tutorial stage when a collider on the chosen layers enters, and lets the content
 * check report an index that no tutorial stage has.
 */
#include "game/tutorial/TutorialWaveTrigger.h"

#include "game/tutorial/TutorialScene.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(TutorialWaveTrigger);

void TutorialWaveTrigger::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &TutorialWaveTrigger::_layer, "Layers of the player.");
    t.Field("_index", &TutorialWaveTrigger::_index, "The stage started.", {0, 1000});
    t.Check(&TutorialWaveTrigger::CheckContent);
}

void TutorialWaveTrigger::CheckContent(host::ContentCheck& check) const {
    for (const TutorialScene* tutorial : check.All<TutorialScene>()) {
        const auto count = tutorial->StageCount();
        // The cast turns a negative index into a huge one, so it is reported too; with 3 stages, 2
        // passes and 3 is an error.
        if (static_cast<std::size_t>(_index) >= count) {
            check.Error("/_index", "no stage " + std::to_string(_index) + ": the tutorial has " + std::to_string(count) +
                                       (count == 1 ? " stage" : " stages"));
        }
    }
}

void TutorialWaveTrigger::OnTriggerEnter(host::Collider& other) {
    // An object already being destroyed is ignored, so a second collider entering before it is
    // gone cannot start the stage again.
    if (GetGameObject().IsDestroying() || !_layer.Contains(other.GetGameObject().Layer())) return;
    TutorialScene* tutorial = TutorialScene::Instance();
    // Without a tutorial the trigger stays in place, and a later entry can still fire it.
    if (!tutorial) return;
    tutorial->Activate(_index);
    GetWorld().Destroy(GetGameObject());
}

}  // namespace game
