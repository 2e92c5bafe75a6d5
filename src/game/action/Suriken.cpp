/*
 * Moves a thrown star by writing its position each frame while an endless tween spins the model. A
 * contact on a target layer kills what was hit and fixes the star to it. Flight and spin both end
 * with the component, not with the object.
 */
#include "game/action/Suriken.h"

#include "game/action/DieChecker.h"
#include "game/core/Tools.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Collision.h"
#include "host/physics/Rigidbody.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(Suriken);

void Suriken::Describe(host::TypeBuilder& t) {
    t.Field("_surikenModel", &Suriken::_surikenModel, "The spinning model, a child.").Required();
    t.Field("_moveSpeed", &Suriken::_moveSpeed, "Units per second along the star's forward axis.");
    t.Field("_targetLayer", &Suriken::_targetLayer, "Layers the star kills; each needs a DieChecker on it or a parent.");
    t.Operation("StopRotation", &Suriken::StopRotation);
}

void Suriken::Start() {
    // Each loop adds 360 degrees in 2 s on top of the last; linear easing keeps the speed even
    // across the joins.
    _rotateTween = host::Tween::LocalRotate(*_surikenModel, {360, 0, 0}, 2, host::RotateMode::LocalAxisAdd)
                       .SetEase(host::Ease::Linear)
                       .SetLoops(-1, host::LoopType::Incremental);
}

void Suriken::Update() {
    host::Transform& self = GetTransform();
    self.SetPosition(self.Position() + self.Forward() * (_moveSpeed * GetWorld().GetTime().DeltaTime()));
}

void Suriken::OnCollisionEnter(const host::Collision& collision) {
    host::GameObject& hit = *collision.gameObject;
    // Contacts on other layers change nothing, and the star keeps flying.
    if (!Tools::HasLayer(_targetLayer, hit.Layer())) return;
    if (DieChecker* checker = hit.GetComponentInParent<DieChecker>(true)) checker->Die();
    GetTransform().SetParent(&hit.GetTransform(), true);
    // Stuck: the contact must not push the star's own body off the one it hit.
    if (auto* body = GetComponent<host::Rigidbody>()) body->SetKinematic(true);
    // Destroys only this component: Update stops moving the star and OnDestroy ends the spin,
    // while the object stays attached to its victim.
    GetWorld().Destroy(*this);
}

}  // namespace game
