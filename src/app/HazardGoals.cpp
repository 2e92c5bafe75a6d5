#include "app/HazardGoals.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/render/Renderer.h"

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

// Whether a hazard tagged `tag` that shows `dangerous` (read from one of its drawn parts) lies
// just ahead while the player is not in it yet.
template <class Dangerous>
bool InTheWay(const host::World& world, std::string_view tag, host::Vector3 at, host::Vector3 ahead, Dangerous dangerous) {
    for (const host::GameObject* hazard : world.FindGameObjectsWithTag(tag)) {
        const host::BoxCollider* box = hazard->GetComponent<host::BoxCollider>();
        if (!box || hazard->IsDestroying() || !hazard->ActiveInHierarchy()) continue;
        if (Inside(*box, at, 0) || !Inside(*box, ahead, HazardGoals::kMargin)) continue;
        for (const host::Renderer* part : hazard->GetComponentsInChildren<host::Renderer>(true)) {
            if (dangerous(*part)) return true;
        }
    }
    return false;
}

bool BladeOut(const host::Renderer& blade) {
    return blade.GetGameObject().ActiveInHierarchy() && blade.GetTransform().LocalPosition().y > HazardGoals::kBladeOut;
}

bool GooShown(const host::Renderer& goo) { return goo.GetGameObject().ActiveInHierarchy() && goo.Enabled(); }

}  // namespace

bool HazardGoals::Wait(const host::World& world, host::Vector3 at, host::Vector3 toward) {
    host::Vector3 step = toward - at;
    step.y = 0;
    const float length = step.Magnitude();
    if (length < 1e-4f) return false;
    const host::Vector3 ahead = at + step * (std::min(length, kLookAhead) / length);
    return InTheWay(world, "Spikes", at, ahead, BladeOut) || InTheWay(world, "Slime", at, ahead, GooShown);
}

}  // namespace app
