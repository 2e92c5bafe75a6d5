#include "app/HazardGoals.h"

#include <algorithm>
#include <cmath>

#include "game/world/ActiveController.h"
#include "game/world/Spikes.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"

namespace app {

namespace {

// Whether `p` lies within the flat footprint of `box`, grown by `margin` (hazard volumes are
// authored unrotated about x and z).
bool Inside(const host::BoxCollider& box, host::Vector3 p, float margin) {
    const host::Transform& t = box.GetTransform();
    const host::Vector3 scale = t.LossyScale();
    const host::Vector3 c = t.TransformPoint(box.Center());
    const host::Vector3 half{std::abs(box.Size().x * scale.x) / 2, 0, std::abs(box.Size().z * scale.z) / 2};
    const host::Vector3 local = host::Quaternion::Inverse(t.Rotation()) * (p - c);
    return std::abs(local.x) <= half.x + margin && std::abs(local.z) <= half.z + margin;
}

template <class Hazard, class Dangerous>
bool InTheWay(const host::World& world, host::Vector3 at, host::Vector3 ahead, Dangerous dangerous) {
    for (const Hazard* h : world.AllOfType<Hazard>()) {
        const host::BoxCollider* box = h->template GetComponent<host::BoxCollider>();
        if (!box || !dangerous(*h)) continue;
        if (!Inside(*box, at, 0) && Inside(*box, ahead, HazardGoals::kMargin)) return true;
    }
    return false;
}

}  // namespace

bool HazardGoals::Wait(const host::World& world, host::Vector3 at, host::Vector3 toward) {
    host::Vector3 step = toward - at;
    step.y = 0;
    const float length = step.Magnitude();
    if (length < 1e-4f) return false;
    const host::Vector3 ahead = at + step * (std::min(length, kLookAhead) / length);
    return InTheWay<game::Spikes>(world, at, ahead, [](const game::Spikes& s) { return s.Activated(); }) ||
           InTheWay<game::ActiveController>(world, at, ahead, [](const game::ActiveController& a) { return a.Active(); });
}

}  // namespace app
