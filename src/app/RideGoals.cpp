/*
 * Steers by feedback. Each Aim call compares the player's turn with the slider's last move,
 * refines the degrees-per-slider estimate from that, and moves the slider by the angle still
 * missing to the nearest enemy. The last value and yaw carry over between calls, so Reset drops
 * that sample on a new scene.
 */
#include "app/RideGoals.h"

#include <cmath>

#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/ui/Slider.h"

namespace app {
namespace {

bool Shown(const host::GameObject& o) { return o.ActiveInHierarchy() && !o.IsDestroying(); }

// Measured from +z toward +x: a direction of (1, 0, 0) gives 90 degrees.
float Yaw(host::Vector3 direction) { return std::atan2(direction.x, direction.z) * host::Mathf::Rad2Deg; }

}  // namespace

host::GameObject* RideGoals::Car(const host::World& world) {
    for (host::GameObject* o : world.FindGameObjectsWithTag("RideGoal")) {
        if (Shown(*o)) return o;
    }
    return nullptr;
}

void RideGoals::Reset() {
    _moved = false;
    _degreesPerUnit = kGuessedSweep;
}

bool RideGoals::Aim(host::World& world) {
    host::Slider* slider = world.FirstOfType<host::Slider>();
    if (!slider || !slider->Interactable()) return false;
    const host::GameObject* player = world.FindWithTag("Player");
    if (!player || !Shown(*player)) return true;
    const host::Transform& body = player->GetTransform();
    const float yaw = Yaw(body.Forward());
    const float value = slider->NormalizedValue();
    // What the last move did: the player's turn over the slider's move.
    if (_moved) {
        const float moved = value - _lastValue;
        const float turned = host::Mathf::DeltaAngle(_lastYaw, yaw);
        // A move that turned too little to tell (or not at all, before the ride) teaches nothing.
        if (std::abs(moved) > 0.01f && std::abs(turned / moved) > kLeastSweep) _degreesPerUnit = turned / moved;
    }
    const host::Vector3 at = body.Position();
    const host::GameObject* nearest = nullptr;
    float best = kSight;
    for (host::GameObject* o : world.FindGameObjectsWithTag("Enemy")) {
        if (!Shown(*o)) continue;
        const host::Vector3 p = o->GetTransform().Position();
        const float d = std::hypot(p.x - at.x, p.z - at.z);
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    // Cleared ahead of the early returns, so a call that leaves the slider alone gives the next
    // one no sample.
    _moved = false;
    if (!nearest) return true;
    const host::Vector3 to = nearest->GetTransform().Position() - at;
    const float wanted = host::Mathf::DeltaAngle(yaw, Yaw(to));
    // At 90 degrees per unit, 45 wanted moves the slider by 0.5. The estimate is signed, so a
    // slider that turns the player the other way works too, and its size stays above kLeastSweep,
    // so it is never zero.
    const float next = host::Mathf::Clamp01(value + wanted / _degreesPerUnit);
    if (std::abs(next - value) < 1e-4f) return true;
    _lastValue = value;
    _lastYaw = yaw;
    _moved = true;
    slider->SetNormalizedValue(next);
    return true;
}

}  // namespace app
