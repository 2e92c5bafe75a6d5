/*
 * Turns a thrown object into something that acts on a single contact and then takes itself out of
 * play. Throw only lights the trail; the motion comes from whoever launches the rigid body. The
 * first contact with a player or ground layer sets _activated, the flag that makes later contacts
 * return early, and then removes the component. Contacts on other layers change nothing, so the
 * object can bounce off them and still hurt the player afterwards.
 */
#include "game/enemies/Scissors.h"

#include "game/combat/Body.h"
#include "game/core/Tools.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Collision.h"
#include "host/physics/Rigidbody.h"

namespace game {

RW_REGISTER_COMPONENT(Scissors);

void Scissors::Describe(host::TypeBuilder& t) {
    t.Field("_playerLayer", &Scissors::_playerLayer, "Layers the scissors stick in and hurt.");
    t.Field("_groundLayer", &Scissors::_groundLayer, "Layers on which they come to rest, harmless.");
    t.Field("_trailEffect", &Scissors::_trailEffect, "The trail, shown from the throw; optional.");
    t.Field("_damage", &Scissors::_damage, 1, "Hit points taken from the player hit.", {0, 1e9});
}

void Scissors::Throw() {
    if (host::GameObject* trail = _trailEffect.Get()) trail->SetActive(true);
}

void Scissors::OnCollisionEnter(const host::Collision& collision) {
    if (_activated || !collision.gameObject) return;
    host::GameObject& other = *collision.gameObject;
    host::World& world = GetWorld();
    const int layer = other.Layer();
    if (Tools::HasLayer(_playerLayer, layer)) {
        // The collider that was hit may sit on a child of the character, so the Body is looked up
        // through the parents. Without one no damage is dealt, but the scissors still stick.
        if (Body* body = other.GetComponentInParent<Body>()) body->TakeDamage(_damage, DangerType::EnemyThrower, 2, 2);
        // Spent at once: a second contact in this step must not hurt again.
        _activated = true;
        GetTransform().SetParent(&other.GetTransform(), true);
        if (host::Rigidbody* rigidbody = GetComponent<host::Rigidbody>()) {
            rigidbody->SetKinematic(true);  // rides with the player until it is gone
            world.Destroy(*rigidbody);
        }
        if (host::Collider* collider = GetGameObject().GetComponentInChildren<host::Collider>()) world.Destroy(*collider);
        if (host::GameObject* trail = _trailEffect.Get()) world.Destroy(*trail);
        // Only the component goes; the object itself stays on the player as a visible prop.
        world.Destroy(*this);
    }
    // On the ground the rigid body and the collider are kept, so physics lets the scissors settle.
    if (Tools::HasLayer(_groundLayer, layer)) {
        _activated = true;
        if (host::GameObject* trail = _trailEffect.Get()) world.Destroy(*trail);
        world.Destroy(*this);
    }
}

}  // namespace game
