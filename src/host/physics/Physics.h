#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/core/WorldModule.h"
#include "host/math/Vector3.h"
#include "host/physics/LayerRules.h"
#include "host/physics/PhysicsBackend.h"

namespace host {

class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;

/// The first thing a ray met.
struct RaycastHit {
    Collider* collider = nullptr;
    /// The collider's rigid body, nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

/// The physics of one world (`world.Get<Physics>()`): queries for game code, and the fixed step
/// the world runs. Layer masks are 32-bit; a collider is on a mask when bit (layer AND 31) is
/// set. Queries see triggers too, and always see the transforms as they are now. The layer
/// rules decide which layers touch at all (contacts, pushing, particles, the character mover);
/// queries keep to their masks.
class Physics : public WorldModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Physics;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    explicit Physics(World& world);
    ~Physics() override;

    /// The layer names and ignored pairs (the content's, once a content folder is set).
    const LayerRules& Layers() const { return _layers; }
    void SetLayers(const LayerRules& layers);

    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);

    /// First collider on the mask hit by the ray within maxDistance (direction need not be unit).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit& hit);
    /// The same with no length limit.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, std::uint32_t layerMask = kAllLayers);
    /// Every collider on the mask whose shape touches the sphere (a big collider whose centre is
    /// outside counts), in an order that is the same on every run.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask = kAllLayers);

    /// Pushes moved transforms (and changed layers) to the physics world; costs in proportion to
    /// what moved. Steps, queries and the character mover call it themselves.
    void SyncTransforms();
    /// One fixed step: sync, simulate, write dynamic bodies back to their transforms, then tell
    /// the components about contacts (trigger exits, trigger enters, collision enters), then
    /// move the particles and report their hits.
    void Step(float dt);
    void FixedStep(float step) override { Step(step); }

    /// The collider behind a backend id, or nullptr.
    Collider* FindCollider(PhysicsId id) const;
    PhysicsBackend& Backend() { return *_backend; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class ParticleSystem;

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void Register(ParticleSystem& p);
    void Unregister(ParticleSystem& p);
    void DispatchContacts();
    void UnlinkDestroyed();
    bool DropIfDestroying(Collider* c);
    template <class T>
    static void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item);

    std::unique_ptr<PhysicsBackend> _backend;
    LayerRules _layers;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<ParticleSystem*> _particleSystems;
    std::unordered_map<PhysicsId, Collider*> _byId;
    std::vector<Transform*> _moved;
};

}  // namespace host
