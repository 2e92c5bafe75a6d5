#pragma once

#include "game/core/EventBehaviour.h"
#include "host/core/Ref.h"

namespace game {

class Body;

/// Shrinks a corpse away: a second after the body died its object scales to nothing over 0.4 s
/// and is removed. It sits on the model, which the dying body leaves behind.
class BodyDisappear : public EventBehaviour {
    RW_COMPONENT(BodyDisappear)
public:
    static constexpr float kDelay = 1;
    static constexpr float kShrinkTime = 0.4f;

    static void Describe(host::TypeBuilder& t);

    /// The shrink, then the removal.
    void Disappear();

    host::Ref<Body> _body;

protected:
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void Died() { Invoke("Disappear", kDelay); }
};

}  // namespace game
