#pragma once

#include <vector>

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/math/Color.h"

namespace host {
class Renderer;
}

namespace game {

/// Pulses one material slot of some renderers between two colours (warning lights): from the
/// active colour, wait `delayPre`, fade over `duration` to the inactive colour, wait
/// `delayAfter`, and back the same way. A full pulse lasts 2 × (`delayPre` + `delayAfter`).
class SmoothColorChange : public host::Component {
    RW_COMPONENT(SmoothColorChange)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnEnable() override;

private:
    host::Routine Pulse(bool active);
    void Paint(host::Color color, float seconds);
    void CheckContent(host::ContentCheck& check) const;

    std::vector<host::Ref<host::Renderer>> _renderers;
    int indexOfMaterial = 0;
    host::Color activeColor = host::Color::Red();
    host::Color inActiveColor = host::Color::White();
    float duration = 0.5f;
    float delayPre = 0;
    float delayAfter = 0.5f;

    host::RoutineHandle _pulse;
};

}  // namespace game
