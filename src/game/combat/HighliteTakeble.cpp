/*
 * Gives a ring and a disc materials of their own and starts two endless tweens on the disc, one
 * for alpha and one for scale.
 */
#include "game/combat/HighliteTakeble.h"

#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "host/tween/Tween.h"

namespace game {

namespace {
// Serves both as the length of a loop in seconds and as the scale the disc grows to, so changing
// it alters both.
constexpr float kPulse = 1.5f;
}

RW_REGISTER_COMPONENT(HighliteTakeble);

void HighliteTakeble::Describe(host::TypeBuilder& t) {
    t.Field("_color", &HighliteTakeble::_color, "Colour of ring and disc (its alpha is taken as 1).");
    t.Field("_filledCircle", &HighliteTakeble::_filledCircle, "The pulsing disc.").Required();
    t.Field("_filledCircleRenderer", &HighliteTakeble::_filledCircleRenderer, "Renderer of the disc.").Required();
    t.Field("_circleRenderer", &HighliteTakeble::_circleRenderer, "Renderer of the ring.").Required();
}

void HighliteTakeble::Start() {
    const std::shared_ptr<host::Material> shared = _filledCircleRenderer->SharedMaterial();
    // Copies keep the colour and the fade away from other objects that use the shared material.
    // The ring needs a separate one, or it would fade with the disc.
    newMaterial = shared ? shared->Copy() : host::Material::Create();
    newMaterial2 = shared ? shared->Copy() : host::Material::Create();
    _color.a = 1;
    newMaterial->SetColor(_color);
    newMaterial2->SetColor(_color);
    _filledCircleRenderer->SetMaterial(0, newMaterial2);
    _circleRenderer->SetMaterial(0, newMaterial);
    host::Tween::Fade(newMaterial2, 0, kPulse).SetEase(host::Ease::InOutSine).SetLoops(-1, host::LoopType::Restart).SetLink(*this);
    host::Tween::Scale(_filledCircle->GetTransform(), kPulse, kPulse)
        .SetEase(host::Ease::InOutSine)
        .SetLoops(-1, host::LoopType::Restart);
}

}  // namespace game
