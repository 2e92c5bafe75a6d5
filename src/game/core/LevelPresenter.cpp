/*
 * Passes text to an authored label and shows or hides the presenter through its own game object;
 * its description extends the one from Singleton.
 */
#include "game/core/LevelPresenter.h"

namespace game {

RW_REGISTER_COMPONENT(LevelPresenter);

void LevelPresenter::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Field("_text", &LevelPresenter::_text, "The label showing the level's name.");
}

void LevelPresenter::SetText(const std::string& text) { _text->SetText(text); }
void LevelPresenter::Disable() { GetGameObject().SetActive(false); }
void LevelPresenter::Enable() { GetGameObject().SetActive(true); }

}  // namespace game
