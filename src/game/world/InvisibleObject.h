#pragma once

#include "host/core/Component.h"

namespace game {

/// Marks an object whose updates could pause while its renderer is out of view. Nothing is drawn
/// headless, so it stays as it is and changes nothing in the game.
class InvisibleObject : public host::Component {
    RW_COMPONENT(InvisibleObject)
};

}  // namespace game
