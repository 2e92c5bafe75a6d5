/*
 * Reacts to the first entry on a matching layer with a camera shake and a push on a listed set of
 * bodies. `_exploaded` makes it a one-shot, and the object itself stays in place afterwards.
 * Nothing is searched for at run time: bodies absent from the list are not pushed.
 */
#include "game/world/ExplosionTrigger.h"

#include "game/core/Tools.h"
#include "host/camera/CameraShaker.h"
#include "host/core/GameObject.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"

namespace game {

RW_REGISTER_COMPONENT(ExplosionTrigger);

void ExplosionTrigger::Describe(host::TypeBuilder& t) {
    t.Field("_layerMask", &ExplosionTrigger::_layerMask, "Layers of what sets the blast off.");
    t.Field("_objectsToExpload", &ExplosionTrigger::_objectsToExpload, "Rigid bodies pushed by the blast.");
    t.Field("_explosionOffset", &ExplosionTrigger::_explosionOffset, "Blast centre, from the trigger's position.");
    t.Field("_explosionPower", &ExplosionTrigger::_explosionPower, "Impulse strength.", {0, 1e6});
    t.Field("_explosionRadius", &ExplosionTrigger::_explosionRadius, "Blast radius.", {0, 1e6});
    t.Field("_explosionUpwardModifier", &ExplosionTrigger::_explosionUpwardModifier,
            "How far below the centre the push seems to come from (lifts the bodies).");
}

void ExplosionTrigger::OnTriggerEnter(host::Collider& other) {
    if (_exploaded || !Tools::HasLayer(_layerMask, other.GetGameObject().Layer())) return;
    // The shake is optional: without a shaker instance the blast still goes ahead.
    if (host::CameraShaker* shaker = host::CameraShaker::Instance()) shaker->ShakeOnce(4, 4, 0.1f, 1);
    _exploaded = true;
    // The offset is added in world axes and ignores the trigger's rotation: position (0, 0, 5)
    // with offset (0, 1, 0) gives (0, 1, 5) however the trigger is turned.
    const host::Vector3 center = GetTransform().Position() + _explosionOffset;
    for (const auto& ref : _objectsToExpload) {
        // References that no longer resolve are skipped, so a body removed earlier does not stop
        // the others from being pushed.
        if (host::Rigidbody* body = ref.Get()) {
            body->AddExplosionForce(_explosionPower, center, _explosionRadius, _explosionUpwardModifier,
                                    host::ForceMode::Impulse);
        }
    }
}

}  // namespace game
