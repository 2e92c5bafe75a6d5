/*
 * Throws an object so that it travels in an arc instead of a straight line. Attack derives the
 * apex height from the distance to the target, has Release let the object go and sets its starting
 * velocity from the computed launch data.
 */
#include "game/enemies/TopAttack.h"

#include "game/combat/Body.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/Helper.h"
#include "host/math/Mathf.h"
#include "host/physics/Rigidbody.h"

namespace game {

namespace {
constexpr float kFarDistance = 5;
}

RW_REGISTER_COMPONENT(TopAttack);

void TopAttack::Describe(host::TypeBuilder& t) {
    HandThrowAttack::Describe(t);
    t.Field("_throwObjectTemplate", &TopAttack::_throwObjectTemplate, "The lobbed object (with a rigid body).")
        .Required()
        .Carrying<host::Rigidbody>();
    t.Field("_maxHeight", &TopAttack::_maxHeight, "Apex height of the arc for a target 5 or more away.", {0, 1e6});
    t.Field("_mixHeight", &TopAttack::_mixHeight, "Apex height of the arc for a target at the thrower.", {0, 1e6});
}

void TopAttack::Attack(Body* target, host::Transform& /*actor*/) {
    if (!target) return;
    const host::Transform& aimed = target->GetTransform();
    const float distance = (GetTransform().Position() - aimed.Position()).Magnitude();
    // The two heights may be authored in either order; sorting them keeps the clamp bounds valid.
    const float low = host::Mathf::Min(_mixHeight, _maxHeight);
    const float high = host::Mathf::Max(_mixHeight, _maxHeight);
    // With the defaults 1 and 4, a target 2.5 away gives an apex of 2.5. At 10 away the remap
    // would give 7, which the clamp holds at 4.
    const float height =
        host::Mathf::Clamp(ExtensionMethods::Remap(distance, 0, kFarDistance, _mixHeight, _maxHeight), low, high);
    // The arc is computed from the mount point when there is one, otherwise from the thrower's own
    // position.
    const host::Vector3 from = _defaultPoint ? _defaultPoint->Position() : GetTransform().Position();
    if (host::Rigidbody* body = Release(Aim(aimed))) {
        body->SetVelocity(Helper::CalculateLaunchData(aimed.Position(), from, height).initialVelocity);
    }
}

}  // namespace game
