#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"
#include "host/math/Vector3.h"

namespace game {

/// A warning disc on the floor: its outline (the second child) shows the full size at once while
/// the disc itself (the first child) grows to it over the warning time; then the effect hides.
/// The art has radius 10 at unit scale.
class AttackRadiusEffect : public host::Component {
    RW_COMPONENT(AttackRadiusEffect)
public:
    static constexpr float RadiusMultipler = 0.1f;

    static void Describe(host::TypeBuilder& t);

    /// Shows the disc at `position` (raised by 0.05) with `radius`, growing over `duration` s.
    AttackRadiusEffect& Invoke(host::Vector3 position, float radius, float duration);
    /// Keeps the disc under `point` horizontally, at the height it was shown at.
    void Follow(host::Transform* point) { _followPoint = point; }

protected:
    void Awake() override;
    void Update() override;

private:
    host::Ref<host::Transform> _followPoint;
    host::Vector3 _startPosition;
    float _targetSize = 0;
    host::Ref<host::Transform> _indicator;
    host::Ref<host::Transform> _indicator2;
};

}  // namespace game
