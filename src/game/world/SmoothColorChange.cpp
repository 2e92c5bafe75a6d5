/*
 * Fades one material slot of a list of renderers back and forth between two colours. Enabling the
 * component paints the active colour at once and launches an endless coroutine that alternates
 * waits with calls to Paint. Paint returns immediately, since it either sets the colour or hands
 * the fade to a tween, so the waits alone set the rhythm.
 */
#include "game/world/SmoothColorChange.h"

#include <string>

#include "host/content/ContentCheck.h"
#include "host/core/GameObject.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(SmoothColorChange);

void SmoothColorChange::Describe(host::TypeBuilder& t) {
    t.Field("_renderers", &SmoothColorChange::_renderers, "Renderers whose material pulses.");
    t.Field("indexOfMaterial", &SmoothColorChange::indexOfMaterial, "Material slot of each renderer that pulses.",
            {0, 1e6});
    t.Field("activeColor", &SmoothColorChange::activeColor, host::Color::Red(), "Colour of the lit phase.");
    t.Field("inActiveColor", &SmoothColorChange::inActiveColor, host::Color::White(), "Colour of the dark phase.");
    t.Field("duration", &SmoothColorChange::duration, "Seconds of each fade.", {0, 1e6});
    t.Field("delayPre", &SmoothColorChange::delayPre, "Seconds before each fade.", {0, 1e6});
    t.Field("delayAfter", &SmoothColorChange::delayAfter, "Seconds after each fade starts until the next wait.",
            {0, 1e6});
    t.Check(&SmoothColorChange::CheckContent);
}

void SmoothColorChange::CheckContent(host::ContentCheck& check) const {
    for (std::size_t i = 0; i < _renderers.size(); ++i) {
        const host::Renderer* r = _renderers[i].Get();
        // The cast turns a negative index into a huge number, so this one test covers both ends.
        // Paint skips the same slots without a message, which makes this the place where a bad
        // index is reported.
        if (r && static_cast<std::size_t>(indexOfMaterial) >= r->MaterialCount()) {
            check.Error("/indexOfMaterial", "slot " + std::to_string(indexOfMaterial) + " is beyond the " +
                                                std::to_string(r->MaterialCount()) + " material slots of renderer " +
                                                std::to_string(i));
        }
    }
}

void SmoothColorChange::OnEnable() {
    Paint(activeColor, 0);
    // The active colour is already painted, so the first fade must go to the inactive one.
    LaunchRoutine(_pulse, Pulse(false));
}

host::Routine SmoothColorChange::Pulse(bool active) {
    for (;;) {
        co_await host::WaitForSeconds(delayPre);
        Paint(active ? activeColor : inActiveColor, duration);
        // This wait counts from the start of the fade, not its end. With the defaults of 0.5 for
        // both, the next round begins just as the fade finishes.
        co_await host::WaitForSeconds(delayAfter);
        active = !active;
    }
}

void SmoothColorChange::Paint(host::Color color, float seconds) {
    for (const auto& ref : _renderers) {
        host::Renderer* r = ref.Get();
        if (!r || static_cast<std::size_t>(indexOfMaterial) >= r->MaterialCount()) continue;
        const auto material = r->GetMaterial(static_cast<std::size_t>(indexOfMaterial));
        if (seconds <= 0) {
            material->SetColor(color);
        } else {
            // The tween is linked to this component's object, not to the renderer's, which may be
            // a different one.
            host::Tween::Tint(material, color, seconds).SetLink(GetGameObject());
        }
    }
}

}  // namespace game
