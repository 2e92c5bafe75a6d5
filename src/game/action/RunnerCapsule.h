#pragma once

namespace host {
class CapsuleCollider;
}  // namespace host

namespace game {

/// The three shapes of the runner's capsule (height, radius 0.23, centre in the runner's space).
struct RunnerCapsule {
    enum class Shape { Standing, Jumping, Sliding };

    static void Set(host::CapsuleCollider& capsule, Shape shape);
};

}  // namespace game
