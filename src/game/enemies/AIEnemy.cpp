/*
 * Chases a target through a navigation agent and bites a body that has entered the trigger. The
 * trigger callbacks choose the body to bite, Update deals the damage, and a delayed call to
 * ReloadAttack makes the next bite possible. The death handler is attached only while the
 * component is enabled.
 */
#include "game/enemies/AIEnemy.h"

#include "game/combat/Body.h"
#include "game/core/Log.h"
#include "game/player/Rig.h"
#include "host/animation/Animator.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(AIEnemy);

namespace {
constexpr float kBiteReload = 1;
}

void AIEnemy::Describe(host::TypeBuilder& t) {
    t.Field("_attackLayer", &AIEnemy::_attackLayer, "Layers of what it bites.");
    t.Field("_body", &AIEnemy::_body, "Its own hit points; optional.");
    t.Field("_target", &AIEnemy::_target, "What it chases; optional.");
    t.Operation("ReloadAttack", &AIEnemy::ReloadAttack);
}

void AIEnemy::OnEnable() {
    if (Body* body = _body.Get()) body->OnDied.Add(this, &AIEnemy::Died);
}

void AIEnemy::OnDisable() {
    if (Body* body = _body.Get()) body->OnDied.Remove(this, &AIEnemy::Died);
}

void AIEnemy::Start() { _agent = GetComponent<host::NavMeshAgent>(); }

void AIEnemy::Update() {
    if (const host::GameObject* target = _target.Get()) {
        // The destination is refreshed every frame because the target can move.
        if (host::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(target->GetTransform().Position());
    }
    Body* bitten = _targetBody.Get();
    if (!bitten || !_reloadedAttack) return;
    // Clearing the flag holds back further bites until the delayed call sets it again; the name
    // passed to Invoke matches the operation registered in Describe.
    _reloadedAttack = false;
    bitten->TakeDamage(1, 2, 2);
    Invoke("ReloadAttack", kBiteReload);
}

void AIEnemy::OnTriggerEnter(host::Collider& other) {
    if (!_attackLayer.Contains(other.GetGameObject().Layer())) return;
    Log::_(1);
    // One body is remembered at a time, so a later entrant replaces an earlier one.
    _targetBody = other.GetGameObject().GetComponent<Body>();
}

void AIEnemy::OnTriggerExit(host::Collider& other) {
    if (!_attackLayer.Contains(other.GetGameObject().Layer())) return;
    // If A enters, then B, and A leaves, B stays the target because only the remembered body is
    // cleared.
    if (other.GetGameObject().GetComponent<Body>() == _targetBody.Get()) _targetBody = nullptr;
}

void AIEnemy::Died() {
    host::Transform& self = GetTransform();
    // Without a model there is nothing to leave behind; the ragdoll and removal still happen.
    if (host::Transform* model = self.ChildCount() > 0 ? self.GetChild(0) : nullptr) {
        if (host::Animator* animator = model->GetGameObject().GetComponent<host::Animator>()) animator->SetEnabled(false);
        // The model must leave the hierarchy before the object is destroyed below, or it would be
        // destroyed along with its parent.
        model->Detach();
    }
    if (Rig* rig = GetComponent<Rig>()) rig->Enable();
    GetWorld().Destroy(GetGameObject());
}

}  // namespace game
