/*
 * Fits the runner's capsule to a pose by overwriting its radius, height and centre.
 */
#include "game/action/RunnerCapsule.h"

#include "host/physics/CapsuleCollider.h"

namespace game {

void RunnerCapsule::Set(host::CapsuleCollider& capsule, Shape shape) {
    capsule.SetRadius(0.23f);
    switch (shape) {
        case Shape::Standing:
            capsule.SetHeight(1.86f);
            capsule.SetCenter({0, 0.938f, 0});
            break;
        // Spans 0.69 to 1.31: centre 1, give or take half of 0.62.
        case Shape::Jumping:
            capsule.SetHeight(0.62f);
            capsule.SetCenter({0, 1, 0});
            break;
        // The bottom is 0.318 - 0.31 = 0.008, level with Standing's 0.938 - 0.93, so only the top
        // drops.
        case Shape::Sliding:
            capsule.SetHeight(0.62f);
            capsule.SetCenter({0, 0.318f, 0});
            break;
    }
}

}  // namespace game
