/*
 * Turns a bullet's entry into an area blast. OnTriggerEnter filters by layer and by the
 * `_exploded` latch, then Explode shakes the camera, leaves the effect, gathers the bodies in
 * range, damages them and destroys the barrel. Gathering is finished before the first damage call.
 */
#include "game/world/FireBarrel.h"

#include <algorithm>
#include <vector>

#include "game/combat/Body.h"
#include "game/core/Tools.h"
#include "host/camera/CameraShaker.h"
#include "host/content/Instantiate.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace game {

RW_REGISTER_COMPONENT(FireBarrel);

void FireBarrel::Describe(host::TypeBuilder& t) {
    t.Field("_bulletLayer", &FireBarrel::_bulletLayer, "Layers of the bullets that set the barrel off.");
    t.Field("_enemyLayer", &FireBarrel::_enemyLayer, "Layers of the bodies the blast hurts.");
    t.Field("_radius", &FireBarrel::_radius, "Blast radius.", {0, 1e6});
    t.Field("_effect", &FireBarrel::_effect, "Explosion effect left where the barrel stood; optional.");
}

void FireBarrel::OnTriggerEnter(host::Collider& other) {
    if (_exploded || !Tools::HasLayer(_bulletLayer, other.GetGameObject().Layer())) return;
    Explode();
}

void FireBarrel::Explode() {
    // Set first, so another bullet entering before the barrel is gone is turned away by
    // OnTriggerEnter.
    _exploded = true;
    if (host::CameraShaker* shaker = host::CameraShaker::Instance()) shaker->ShakeOnce(3, 3, 0.1f, 1);
    host::World& world = GetWorld();
    const host::Transform& self = GetTransform();
    if (_effect) host::Instantiate(world, _effect, self.Position(), self.Rotation());
    std::vector<host::Ref<Body>> hurt;
    for (host::Collider* hit : world.Get<host::Physics>().OverlapSphere(self.Position(), _radius, _enemyLayer)) {
        Body* body = hit->GetGameObject().GetComponent<Body>();
        // The overlap yields colliders, not bodies: three colliders on one object give three hits
        // but a single entry here. A collider whose own object has no Body is skipped.
        if (!body || std::find(hurt.begin(), hurt.end(), host::Ref<Body>(body)) != hurt.end()) continue;
        hurt.emplace_back(body);
    }
    for (const host::Ref<Body>& body : hurt) {
        // Each reference is resolved again just before use, because damaging one body may have
        // removed another gathered earlier.
        if (Body* b = body.Get()) b->TakeDamage(kDamage, 2, 2);
    }
    world.Destroy(GetGameObject());
}

}  // namespace game
