/*
 * Shows a floor warning by scaling two child objects, one at once and one through a tween, and
 * hides itself when the tween ends. Invoke starts a warning, and a Follow call after it makes
 * Update carry the effect along with a moving point.
 */
#include "game/bosses/AttackRadiusEffect.h"

#include "host/core/GameObject.h"
#include "host/tween/Tween.h"

namespace game {

namespace {
constexpr float kLift = 0.05f;
}

RW_REGISTER_COMPONENT(AttackRadiusEffect);

void AttackRadiusEffect::Describe(host::TypeBuilder& /*t*/) {}

void AttackRadiusEffect::Awake() {
    // The order of the children decides their roles, so the art must keep the disc first and the
    // outline second.
    const host::Transform& self = GetTransform();
    _indicator = self.GetChild(0);
    _indicator2 = self.GetChild(1);
}

void AttackRadiusEffect::Update() {
    const host::Transform* point = _followPoint.Get();
    if (!point) return;
    const host::Vector3 at = point->Position();
    GetTransform().SetPosition({at.x, _startPosition.y, at.z});
}

AttackRadiusEffect& AttackRadiusEffect::Invoke(host::Vector3 position, float radius, float duration) {
    GetGameObject().SetActive(true);
    // Radius 5 gives scale 0.5, which at the art's radius of 10 is 5 units again.
    _targetSize = radius * RadiusMultipler;
    // Drops the point of the previous warning, so Follow has to come after Invoke; the returned
    // reference allows chaining the two.
    _followPoint = nullptr;
    _startPosition = position + host::Vector3::Up() * kLift;
    GetTransform().SetPosition(_startPosition);
    const host::Vector3 size{_targetSize, _targetSize, _targetSize};
    if (host::Transform* outline = _indicator2.Get()) outline->SetLocalScale(size);
    if (host::Transform* disc = _indicator.Get()) {
        host::Tween::Scale(*disc, size, duration)
            .SetEase(host::Ease::Linear)
            .OnComplete([self = host::Ref<AttackRadiusEffect>(this)] {
                AttackRadiusEffect* effect = self.Get();
                if (!effect) return;
                effect->GetGameObject().SetActive(false);
                // Back to nothing, so the next warning's tween grows from zero.
                if (host::Transform* d = effect->_indicator.Get()) d->SetLocalScale(host::Vector3::Zero());
            });
    }
    return *this;
}

}  // namespace game
