/*
 * Carries a zombie from throw to fight in three stages: flight, lying and standing. Fall starts
 * the Falling routine, which launches the body, switches the fighting parts off and then watches
 * the height frame by frame. Either a ground contact or that watch calls Land, which sets
 * _grounded, drops the physics and schedules StandUp to switch the parts on again. _grounded links
 * the two paths: it ends the watch and makes later contacts return early.
 */
#include "game/enemies/Throwed.h"

#include "game/combat/Body.h"
#include "game/core/Tools.h"
#include "game/enemies/EnemyAttacker.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyFollower.h"
#include "game/enemies/EnemyTargetCapturing.h"
#include "game/enemies/EnemyTargetDetector.h"
#include "host/animation/Animator.h"
#include "host/core/World.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/navigation/Navigation.h"
#include "host/physics/Collider.h"
#include "host/physics/Collision.h"
#include "host/physics/Rigidbody.h"
#include "host/tween/Tween.h"

namespace game {

namespace {
constexpr float kThrowImpulse = 7;
constexpr float kGrowTime = 0.5f;
constexpr float kSettleTime = 0.1f;
constexpr float kLying = 3.5f;
// This and the next constant are values of the animator's integer "animation", so they must agree
// with the zombie's animation controller.
constexpr int kFlying = 5;
constexpr int kLyingAnimation = 6;
// A zombie this far below where it was thrown flew off its ground and would fall for ever; it is
// put down this close (sideways) to where it was thrown instead.
constexpr float kFallenOff = 50;
constexpr float kPutDownWithin = 10;

// Null is accepted, so a part that was not assigned is simply skipped.
void Switch(host::Component* c, bool on) {
    if (c) c->SetEnabled(on);
}
}  // namespace

RW_REGISTER_COMPONENT(Throwed);

void Throwed::Describe(host::TypeBuilder& t) {
    t.Field("_groundLayer", &Throwed::_groundLayer, "Layers it lands on.");
    t.Field("_navAgent", &Throwed::_navAgent, "The zombie's navigation agent (author it switched off).");
    t.Field("_enemyController", &Throwed::_enemyController, "The zombie's controller.");
    t.Field("_enemyFollower", &Throwed::_enemyFollower, "The zombie's follower.");
    t.Field("_enemyAttacker", &Throwed::_enemyAttacker, "The zombie's attacker.");
    t.Field("_enemyTargetCapturing", &Throwed::_enemyTargetCapturing, "The zombie's range watch.");
    t.Field("_enemyTargetDetector", &Throwed::_enemyTargetDetector, "The zombie's detector; optional.");
    t.Field("_body", &Throwed::_body, "The zombie's body.");
    t.Field("_trigger", &Throwed::_trigger, "A collider switched on when it stands up; optional.");
    t.Field("_collider", &Throwed::_collider, "The collider it flies with, off once it lands.");
    t.Field("_animator", &Throwed::_animator, "The zombie's animation controller.");
    t.Field("_rigidbody", &Throwed::_rigidbody, "The rigid body it flies with, removed once it lands.");
    t.Operation("StandUp", &Throwed::StandUp);
}

// The zombie stays at scale zero, and so unseen, until Falling grows it to full size.
void Throwed::Awake() { GetTransform().SetLocalScale(host::Vector3::Zero()); }

// Needs _enemyController to be assigned. The target may be set before or during the flight, while
// the controller is still switched off.
void Throwed::SetTarget(host::GameObject* target) { _enemyController->SetTarget(target); }

void Throwed::Fall() { LaunchRoutine(_falling, Falling()); }

void Throwed::SetParts(bool on) {
    Switch(_body.Get(), on);
    Switch(_enemyTargetCapturing.Get(), on);
    Switch(_enemyController.Get(), on);
    Switch(_enemyAttacker.Get(), on);
    Switch(_enemyFollower.Get(), on);
    Switch(_navAgent.Get(), on);
    Switch(_enemyTargetDetector.Get(), on);
}

host::Routine Throwed::Falling() {
    // Nothing below happens in the frame's normal updates: until the frame ends the parts stay as
    // they were authored.
    co_await host::WaitForEndOfFrame();
    host::Transform& self = GetTransform();
    host::World& world = GetWorld();
    const float yaw = world.GetRandom().Range(-45.0f, 45.0f);
    // The random turn of up to 45 degrees to either side comes before the push, because the push
    // follows Forward(); this is what scatters zombies thrown from one spot.
    self.SetLocalRotation(self.LocalRotation() * host::Quaternion::Euler(0, yaw, 0));
    if (host::Rigidbody* body = _rigidbody.Get()) body->AddForce(self.Forward() * kThrowImpulse, host::ForceMode::Impulse);
    host::Tween::Scale(self, 1.0f, kGrowTime).SetEase(host::Ease::OutSine);
    SetParts(false);
    if (host::Animator* animator = _animator.Get()) animator->SetInteger("animation", kFlying);
    co_await host::NextFrame();
    // The throw point is kept as the reference both for the depth check and for the search for
    // ground.
    const host::Vector3 from = self.Position();
    while (!_grounded) {
        host::Vector3 ground;
        // Thrown from height 2, the zombie counts as lost below -48. The search starts at the
        // throw point, not at the zombie, which is by then far from any ground. If no point is
        // found within reach, the check simply runs again next frame.
        if (self.Position().y < from.y - kFallenOff &&
            world.Get<host::Navigation>().SamplePosition(from, kPutDownWithin, ground)) {
            self.SetPosition(ground);
            Land();
            break;
        }
        co_await host::NextFrame();
    }
}

void Throwed::OnCollisionEnter(const host::Collision& collision) {
    if (_grounded || !collision.gameObject ||
        !Tools::HasLayer(_groundLayer, collision.gameObject->Layer())) {
        return;
    }
    Land();
}

// Reached from a ground contact or from the rescue in Falling. Both test _grounded first, so the
// landing runs once.
void Throwed::Land() {
    host::World& world = GetWorld();
    // With the collider off, the lying zombie no longer takes part in contacts through it.
    if (host::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    if (host::Rigidbody* body = _rigidbody.Get()) {
        body->SetKinematic(true);  // holds still until it is gone at the end of the frame
        world.Destroy(*body);
    }
    host::Transform& self = GetTransform();
    const float yaw = static_cast<float>(world.GetRandom().Range(0, 180));
    // Both tweens take over once physics has let go: the zombie ends at height 0 whatever the
    // height of the contact, and the target rotation has zero pitch and roll, so a tumbling body
    // is laid level with a random heading.
    host::Tween::MoveY(self, 0, kSettleTime).SetEase(host::Ease::InOutSine);
    host::Tween::Rotate(self, host::Vector3(0, yaw, 0), kSettleTime).SetEase(host::Ease::InOutSine);
    _grounded = true;
    if (host::Animator* animator = _animator.Get()) animator->SetInteger("animation", kLyingAnimation);
    // The string is the name under which Describe registers StandUp, so a rename has to change
    // both. The 3.5 s run from the landing and include the 0.1 s of settling.
    Invoke("StandUp", kLying);
}

void Throwed::StandUp() {
    SetParts(true);
    Switch(_trigger.Get(), true);
}

}  // namespace game
