/*
 * Tilts a blob shadow to the ground below it on each fixed step, from one fresh downward ray, with
 * no state kept between steps.
 */
#include "game/world/Shadow.h"

#include "host/core/World.h"
#include "host/math/Quaternion.h"
#include "host/physics/Physics.h"

namespace game {

RW_REGISTER_COMPONENT(Shadow);

void Shadow::Describe(host::TypeBuilder& t) { t.Field("Layer", &Shadow::Layer, "Layers of the ground."); }

void Shadow::FixedUpdate() {
    host::Transform& self = GetTransform();
    host::RaycastHit hit;
    // Starting 2 units up with a length of 10, the ray reaches ground up to 8 units below the
    // object.
    const host::Vector3 from = self.Position() + host::Vector3::Up() * kRayLift;
    if (GetWorld().Get<host::Physics>().Raycast(from, host::Vector3::Down(), kRayLength, Layer, hit)) {
        self.SetRotation(host::Quaternion::LookRotation(hit.normal));
    } else {
        self.SetRotation(host::Quaternion::Identity());
    }
}

}  // namespace game
