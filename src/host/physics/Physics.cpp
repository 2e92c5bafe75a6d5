/*
 * Keeps the backend's collision world in step with the game's transforms and carries its answers
 * back as colliders and hook calls. Queries first sync what moved, then ask the backend, and drop
 * any collider awaiting destruction that turns up. A step unlinks the destroyed, syncs, simulates
 * and writes bodies back before it runs hooks, so hooks see the poses after the step. Hooks may
 * destroy objects, so contacts are looked up by id as they are told and particle hits are held as
 * Refs.
 */
#include "host/physics/Physics.h"

#include <algorithm>
#include <limits>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Collision.h"
#include "host/physics/ContactDispatch.h"
#include "host/physics/ParticleSystem.h"
#include "host/physics/Rigidbody.h"

namespace host {

RW_REGISTER_MODULE(Physics);

Physics::Physics(World& world) : WorldModule(world), _backend(std::make_unique<PhysicsBackend>()) {}

Physics::~Physics() = default;

// _registryIndex is both the item's slot in the list and the sign that it is listed (-1 when not),
// so adding twice does nothing.
template <class T>
void Physics::AddTo(std::vector<T*>& list, T& item) {
    if (item._registryIndex >= 0) return;
    item._registryIndex = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void Physics::RemoveFrom(std::vector<T*>& list, T& item) {
    if (item._registryIndex < 0) return;
    auto i = static_cast<std::size_t>(item._registryIndex);
    // The last item fills the gap: removing A from [A, B, C] leaves [C, B], with C's index now 0,
    // so the list's order is not kept. The item's own index is reset at the end because it may
    // itself be the last one, whose index was just written.
    list[i] = list.back();
    list[i]->_registryIndex = item._registryIndex;
    list.pop_back();
    item._registryIndex = -1;
}

// The rules are held twice: _layers gives the particles their masks, the backend's copy filters
// contacts. Both must change together.
void Physics::SetLayers(const LayerRules& layers) {
    _layers = layers;
    _backend->SetLayerTouches(layers.TouchMasks());
}

Vector3 Physics::Gravity() const { return _backend->Gravity(); }
void Physics::SetGravity(Vector3 gravity) { _backend->SetGravity(gravity); }

// c._id must be set by now and stay the same until Unregister, which erases by it; otherwise _byId
// would keep a stale pointer.
void Physics::Register(Collider& c) {
    AddTo(_colliders, c);
    _byId[c._id] = &c;
}

void Physics::Unregister(Collider& c) {
    RemoveFrom(_colliders, c);
    _byId.erase(c._id);
}

void Physics::Register(Rigidbody& b) { AddTo(_bodies, b); }
void Physics::Unregister(Rigidbody& b) { RemoveFrom(_bodies, b); }
void Physics::Register(ParticleSystem& p) { AddTo(_particleSystems, p); }
void Physics::Unregister(ParticleSystem& p) { RemoveFrom(_particleSystems, p); }

Collider* Physics::FindCollider(PhysicsId id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

void Physics::SyncTransforms() {
    GetWorld().TakeMovedTransforms(_moved);
    // Bodies (the first watchers) first: a collider riding on a body is posed relative to it.
    // A watcher is a linked body or collider; a sync may unlink others, so the list is read anew.
    for (Transform* t : _moved) {
        for (std::size_t i = 0; i < t->Watchers().size(); ++i)
            if (t->Watchers()[i].first) static_cast<Rigidbody*>(t->Watchers()[i].component)->Sync();
    }
    // A separate pass over the whole list, since a collider's transform can come before its body's
    // in _moved.
    for (Transform* t : _moved) {
        for (std::size_t i = 0; i < t->Watchers().size(); ++i)
            if (!t->Watchers()[i].first) static_cast<Collider*>(t->Watchers()[i].component)->Sync();
    }
}

// True means the backend has changed and the caller must ask again. The retries end because each
// takes the found collider out.
bool Physics::DropIfDestroying(Collider* c) {
    // Destroy() moves nothing, so the sync missed it: drop the dying (also one whose destruction
    // is under way) before asking again.
    if (!c || !c->IsDestroying()) return false;
    UnlinkDestroyed();
    c->Unlink();
    return true;
}

void Physics::UnlinkDestroyed() {
    // Going away at the end of the frame: out of contacts and queries from now on.
    for (const Ref<Object>& ref : GetWorld().PendingDestroys()) {
        Object* o = ref.Get();
        if (auto* g = ObjectCast<GameObject>(o)) {
            if (!g->WatchedBelow()) continue;  // no collider of it was ever linked
            for (Collider* c : g->GetComponentsInChildren<Collider>(true)) c->Unlink();
        } else if (auto* c = ObjectCast<Collider>(o)) {
            c->Unlink();
        }
    }
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit& hit) {
    SyncTransforms();
    PhysicsHit found;
    if (!_backend->Raycast(origin, direction, maxDistance, layerMask, found)) return false;
    Collider* c = FindCollider(found.collider);
    // A dying collider can hide a live one: with a dying one at 2 and a live one at 5, the first
    // cast finds 2, drops it, and the next returns 5. On a miss, hit is left untouched.
    while (DropIfDestroying(c)) {
        if (!_backend->Raycast(origin, direction, maxDistance, layerMask, found)) return false;
        c = FindCollider(found.collider);
    }
    if (!c) return false;
    hit.collider = c;
    hit.rigidbody = c->AttachedRigidbody();
    hit.transform = &c->GetTransform();
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, std::uint32_t layerMask) {
    return Raycast(origin, direction, std::numeric_limits<float>::infinity(), layerMask, hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask) {
    SyncTransforms();
    std::vector<Collider*> result;
    for (PhysicsId id : _backend->OverlapSphere(center, radius, layerMask)) {
        Collider* c = FindCollider(id);
        // More of the listed ids may have been unlinked with this one, so the partial result is
        // thrown away and the query runs anew.
        if (DropIfDestroying(c)) return OverlapSphere(center, radius, layerMask);
        if (c) result.push_back(c);
    }
    return result;
}

void Physics::Step(float dt) {
    // Colliders destroyed this frame leave their contacts before the step.
    UnlinkDestroyed();
    SyncTransforms();
    FrameProfile* profile = GetWorld().Profile();
    {
        const FrameProfile::Scope step(profile, "physics step");
        _backend->Step(dt);
    }
    for (Rigidbody* b : _bodies) b->WriteBack();
    {
        // The contact hooks the dispatch calls are counted here.
        const FrameProfile::Scope contacts(profile, "contacts");
        DispatchContacts();
    }
    // The systems all move before any particle hook runs, since a hook may add or remove systems
    // and so change the list being walked.
    std::vector<ParticleSystem::Hit> hits;
    for (std::size_t i = 0; i < _particleSystems.size(); ++i) _particleSystems[i]->Simulate(dt, hits);
    for (const ParticleSystem::Hit& h : hits) {
        GameObject* target = h.target.Get();
        ParticleSystem* system = h.system.Get();
        if (!target || !system) continue;
        ContactDispatch::ParticleCollision(*target, system->GetGameObject());
        ContactDispatch::ParticleCollision(system->GetGameObject(), *target);
    }
}

void Physics::DispatchContacts() {
    // A copy, because a hook that steps the physics would refill the backend's list during this
    // loop.
    const std::vector<ContactEvent> events = _backend->Events();
    for (const ContactEvent& e : events) {
        Collider* a = FindCollider(e.a);
        Collider* b = FindCollider(e.b);
        // A side destroyed earlier in this dispatch is already out of the world.
        if (!a || !b || a->IsDestroying() || b->IsDestroying()) continue;
        switch (e.kind) {
            case ContactKind::TriggerEnter:
                ContactDispatch::TriggerEnter(*a, *b);
                ContactDispatch::TriggerEnter(*b, *a);
                break;
            case ContactKind::TriggerExit:
                ContactDispatch::TriggerExit(*a, *b);
                ContactDispatch::TriggerExit(*b, *a);
                break;
            case ContactKind::CollisionEnter: {
                // The event is told from a's side: the normal points towards a and the velocity is
                // a's less b's. If a falls at (0, -3, 0) onto a still b, a gets that velocity with
                // normal (0, 1, 0), and b gets both negated.
                Collision forA{b, &b->GetGameObject(), b->AttachedRigidbody(), e.point, e.normal, e.relativeVelocity};
                Collision forB{a, &a->GetGameObject(), a->AttachedRigidbody(), e.point, -e.normal, -e.relativeVelocity};
                ContactDispatch::CollisionEnter(*a, forA);
                ContactDispatch::CollisionEnter(*b, forB);
                break;
            }
        }
    }
}

}  // namespace host
