/*
 * Turns an authored box into the oriented world box the navigation bake takes, and decides whether
 * that box takes part. A BoxCollider on the same object overrides the area's own centre and size.
 */
#include "host/navigation/NavigationArea.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/BoxCollider.h"

namespace host {

RW_REGISTER_COMPONENT(NavigationArea);

void NavigationArea::Describe(TypeBuilder& t) {
    t.Field("_kind", &NavigationArea::_kind, "Walkable: its top is floor; Obstacle: solid")
        .Field("_center", &NavigationArea::_center, "box centre, when no box collider sits beside it")
        .Field("_size", &NavigationArea::_size, "box edge lengths, when no box collider sits beside it");
}

NavBox WorldBoxOf(const Transform& transform, Vector3 center, Vector3 size) {
    const Vector3 scaled = Vector3::Scale(size, transform.LossyScale());
    // Half extents; the absolute value keeps them positive on a mirrored object: size 4 at scale
    // -2 gives 4.
    return NavBox{transform.TransformPoint(center),
                  {std::fabs(scaled.x) * 0.5f, std::fabs(scaled.y) * 0.5f, std::fabs(scaled.z) * 0.5f},
                  transform.Rotation()};
}

NavBox NavigationArea::WorldBox() const {
    if (const auto* box = GetComponent<BoxCollider>()) return WorldBoxOf(GetTransform(), box->Center(), box->Size());
    return WorldBoxOf(GetTransform(), _center, _size);
}

bool NavigationArea::CountsForBake() const {
    if (!Enabled() || !GetGameObject().ActiveInHierarchy()) return false;
    const auto* box = GetComponent<BoxCollider>();
    // AttachedRigidbody is null until the collider has entered the physics world, so this test
    // relies on that having happened before the bake.
    return !box || (box->Enabled() && box->AttachedRigidbody() == nullptr);
}

}  // namespace host
