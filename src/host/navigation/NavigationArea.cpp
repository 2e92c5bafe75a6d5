#include "host/navigation/NavigationArea.h"

#include <cmath>

#include "host/core/Transform.h"

namespace host {

RW_REGISTER_COMPONENT(NavigationArea);

NavBox WorldBoxOf(const Transform& transform, Vector3 center, Vector3 size) {
    const Vector3 scaled = Vector3::Scale(size, transform.LossyScale());
    return NavBox{transform.TransformPoint(center),
                  {std::fabs(scaled.x) * 0.5f, std::fabs(scaled.y) * 0.5f, std::fabs(scaled.z) * 0.5f},
                  transform.Rotation()};
}

NavBox NavigationArea::WorldBox() const { return WorldBoxOf(GetTransform(), _center, _size); }

}  // namespace host
