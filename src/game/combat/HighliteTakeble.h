#pragma once

#include <memory>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/math/Color.h"

namespace host {
class Material;
class Renderer;
}  // namespace host

namespace game {

/// The ring under a pickup: a ring and a disc in one opaque colour, the disc fading out and
/// growing to 1.5 every 1.5 s.
class HighliteTakeble : public host::Component {
    RW_COMPONENT(HighliteTakeble)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void Start() override;

private:
    host::Color _color = host::Color::White();
    host::Ref<host::GameObject> _filledCircle;
    host::Ref<host::Renderer> _filledCircleRenderer;
    host::Ref<host::Renderer> _circleRenderer;

    std::shared_ptr<host::Material> newMaterial;
    std::shared_ptr<host::Material> newMaterial2;
};

}  // namespace game
