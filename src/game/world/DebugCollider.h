#pragma once

#include "host/core/Component.h"
#include "host/math/Color.h"

namespace game {

/// Marks a box collider to be drawn in `_color` while a level is edited; the game ignores it.
class DebugCollider : public host::Component {
    RW_COMPONENT(DebugCollider)
public:
    static void Describe(host::TypeBuilder& t);
    host::Color Color() const { return _color; }

private:
    host::Color _color = host::Color::Red();
};

}  // namespace game
