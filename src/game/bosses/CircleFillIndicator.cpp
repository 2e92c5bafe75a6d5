#include "game/bosses/CircleFillIndicator.h"

#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(CircleFillIndicator);

void CircleFillIndicator::Describe(host::TypeBuilder& t) {
    t.Field("_activeTransform", &CircleFillIndicator::_activeTransform, "The inner fill disc, a child of the circle.")
        .Required();
}

host::Routine CircleFillIndicator::Activate(host::Vector3 position, float radius, float time) {
    host::Transform& self = GetTransform();
    self.SetPosition(position);
    const float across = 2 * radius;
    self.SetLocalScale({across, across, across});
    host::Tween filling;
    if (host::Transform* fill = _activeTransform.Get()) {
        filling = host::Tween::Scale(*fill, host::Vector3::One(), time).SetEase(host::Ease::Linear);
    }
    // The caller may run this on its own object, which can outlive the circle.
    const host::Ref<CircleFillIndicator> circle(this);
    co_await host::WaitForSeconds(time);
    // The fill's last step may fall after this in the same frame: end it first.
    filling.Kill(true);
    if (CircleFillIndicator* c = circle.Get()) c->Deactivate();
}

void CircleFillIndicator::Deactivate() {
    GetTransform().SetLocalScale(host::Vector3::Zero());
    if (host::Transform* fill = _activeTransform.Get()) fill->SetLocalScale(host::Vector3::Zero());
}

void CircleFillIndicator::Move(host::Vector3 position) { GetTransform().SetPosition(position); }

}  // namespace game
