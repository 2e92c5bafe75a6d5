#pragma once

namespace host {

class Collider;
class Component;
class GameObject;
struct Collision;

/// Calls the contact hooks of the components that hear about a contact: those of the collider's
/// object and, when it is another object, of the object of the collider's rigid body. Only
/// components that are on (enabled, active) are told.
class ContactDispatch {
public:
    static void TriggerEnter(Collider& self, Collider& other);
    static void TriggerExit(Collider& self, Collider& other);
    static void CollisionEnter(Collider& self, const Collision& collision);
    /// Tells every component of `target` that a particle touched `other`.
    static void ParticleCollision(GameObject& target, GameObject& other);

private:
    template <class Fn>
    static void ForListeners(Collider& self, Fn fn);
};

}  // namespace host
