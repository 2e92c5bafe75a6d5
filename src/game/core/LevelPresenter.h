#pragma once

#include <string>

#include "game/core/Singleton.h"
#include "host/ui/Text.h"

namespace game {

/// The on-screen level label.
class LevelPresenter : public Singleton<LevelPresenter> {
    RW_COMPONENT(LevelPresenter)
public:
    static void Describe(host::TypeBuilder& t);

    void SetText(const std::string& text);
    /// Deactivates / activates the presenter's own object.
    void Disable();
    void Enable();

private:
    host::Ref<host::Text> _text;
};

}  // namespace game
