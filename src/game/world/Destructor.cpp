/*
 * Replaces a destroyed object with its debris from within OnDestroy, while the old transform can
 * still be read. The optional effect is placed first, then the broken template, whose direct
 * children are pushed apart from a common centre.
 */
#include "game/world/Destructor.h"

#include "host/content/Instantiate.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"

namespace game {

RW_REGISTER_COMPONENT(Destructor);

void Destructor::Describe(host::TypeBuilder& t) {
    t.Field("_destructedTemplate", &Destructor::_destructedTemplate, "The broken version left in its place.").Required();
    t.Field("_destructedEffect", &Destructor::_destructedEffect, "Effect left one unit above; optional.");
}

void Destructor::OnDestroy() {
    host::World& world = GetWorld();
    // Only the object's going breaks it; removing just this component leaves the object whole.
    if (_quited || world.TearingDown() || !GetGameObject().IsDestroying()) return;
    const host::Transform& self = GetTransform();
    if (_destructedEffect) {
        // The effect stays upright with the identity rotation, whereas the broken version below
        // takes over the object's own rotation.
        host::Instantiate(world, _destructedEffect, self.Position() + host::Vector3::Up(), host::Quaternion::Identity());
    }
    host::GameObject* broken = host::Instantiate(world, _destructedTemplate, self.Position(), self.Rotation());
    if (!broken) return;
    const host::Transform& root = broken->GetTransform();
    // The centre lies one unit along the broken root's own up axis, so it tilts with the object:
    // for a root lying on its side, it is beside the root rather than above it.
    const host::Vector3 center = root.Position() + root.Up();
    for (int i = 0; i < root.ChildCount(); ++i) {
        host::Transform* piece = root.GetChild(i);
        if (host::Rigidbody* body = piece->GetGameObject().GetComponent<host::Rigidbody>()) {
            body->AddExplosionForce(kPushStrength, center, kPushRadius, kPushUpward, host::ForceMode::Impulse);
        }
    }
}

}  // namespace game
