/*
 * Keeps an arrow at an offset from one object and turns it toward another each frame. Show and
 * Hide set the flag and the renderer together, and Update does nothing more than watch the ride
 * target while the flag is off. The position is set before the heading, because the direction is
 * measured from the arrow's new place.
 */
#include "game/world/WayIndicator.h"

#include <cmath>

#include "host/math/Mathf.h"
#include "host/math/Quaternion.h"
#include "host/render/Renderer.h"

namespace game {

RW_REGISTER_COMPONENT(WayIndicator);

void WayIndicator::Describe(host::TypeBuilder& t) {
    // This static method hides the base's one of the same name, so the base's must be called
    // explicitly.
    Singleton<WayIndicator>::Describe(t);
    t.Field("_moveTarget", &WayIndicator::_moveTarget, "What the arrow rides with (the player).");
    t.Field("_rotateTarget", &WayIndicator::_rotateTarget, "Where the arrow points (the level's goal).");
    t.Field("_positionOffest", &WayIndicator::_positionOffest, "Offset from the ride target's position.");
    t.Field("_renderer", &WayIndicator::_renderer, "The arrow's mesh, switched off while hidden.");
    t.Operation("Show", &WayIndicator::Show);
    t.Operation("Hide", &WayIndicator::Hide);
}

void WayIndicator::Show() {
    _showed = true;
    if (host::Renderer* r = _renderer.Get()) r->SetEnabled(true);
}

void WayIndicator::Hide() {
    _showed = false;
    if (host::Renderer* r = _renderer.Get()) r->SetEnabled(false);
}

void WayIndicator::Update() {
    host::GameObject* ride = _moveTarget.Get();
    if (!ride || !ride->ActiveInHierarchy()) {
        // The flag test makes Hide run once, not on every frame without a ride target.
        if (_showed) Hide();
        return;
    }
    if (!_showed) return;
    host::Transform& self = GetTransform();
    self.SetPosition(ride->GetTransform().Position() + _positionOffest);
    host::GameObject* goal = _rotateTarget.Get();
    if (!goal) return;
    const host::Vector3 to = goal->GetTransform().Position() - self.Position();
    if (to.Magnitude() < 1e-6f) return;
    _direction = to.Normalized();
    // A goal straight above or below has no heading, so the arrow keeps its last one, although
    // `_direction` has already been updated.
    if (std::abs(_direction.x) < 1e-6f && std::abs(_direction.z) < 1e-6f) return;
    // With x first, the angle is measured from +Z toward +X: a goal along +Z gives 0 degrees, one
    // along +X gives 90.
    const float heading = std::atan2(_direction.x, _direction.z) * host::Mathf::Rad2Deg;
    self.SetRotation(host::Quaternion::Euler(0, heading, 0));
}

}  // namespace game
