/*
 * Waits for a body's death, then after a delay shrinks this object and destroys it, about 1.4
 * seconds after the death in all.
 */
#include "game/enemies/BodyDisappear.h"

#include "game/combat/Body.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(BodyDisappear);

void BodyDisappear::Describe(host::TypeBuilder& t) {
    t.Field("_body", &BodyDisappear::_body, "The body whose death removes this object.").Required();
    t.Operation("Disappear", &BodyDisappear::Disappear);
}

void BodyDisappear::RegisterEvents() { _body->OnDied.Add(this, &BodyDisappear::Died); }

void BodyDisappear::UnregisterEvents() {
    // The body can be gone before this object is, so it is checked here, unlike at registration.
    if (Body* body = _body.Get()) body->OnDied.Remove(this, &BodyDisappear::Died);
}

void BodyDisappear::Disappear() {
    host::Tween::Scale(GetTransform(), 0, kShrinkTime)
        .SetEase(host::Ease::OutSine)
        .OnComplete([self = host::Ref<host::GameObject>(GetGameObject())] {
            // The object may have been removed by other means during the shrink, so the reference
            // is checked first.
            if (host::GameObject* corpse = self.Get()) corpse->GetWorld().Destroy(*corpse);
        });
}

}  // namespace game
