/*
 * Checks each frame whether the target has come within reach, then plays a single timed attack;
 * the swordsman's own death is handled apart from that. Update starts the Hit routine, which
 * clears _canHit, slows the target, plays draw and slash through EnemyAnimation and deals the
 * damage between its waits, while a second routine moves the sword into the hand. Nothing sets
 * _canHit back to true, so a swordsman attacks at most once. Kill swaps the whole object for its
 * broken model.
 */
#include "game/enemies/Enemy.h"

#include <string>

#include "game/action/DieChecker.h"
#include "game/action/Movement.h"
#include "game/combat/Body.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/Tools.h"
#include "game/enemies/EnemyAnimation.h"
#include "game/player/CameraMotion.h"
#include "host/content/ContentCheck.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/physics/Collision.h"
#include "host/physics/Rigidbody.h"

namespace game {

RW_REGISTER_COMPONENT(Enemy);

namespace {

constexpr int kSlashDamage = 5;

}  // namespace

void Enemy::GripSword(host::Transform& sword, host::Transform& hand) {
    // Parenting comes first because the position and angles below are local, so they are measured
    // in the hand's frame.
    sword.SetParent(&hand, false);
    sword.SetLocalPosition({-0.016f, 0.078f, 0.027f});
    sword.SetLocalEulerAngles({49.3f, 246.6f, 341.8f});
}

void Enemy::Describe(host::TypeBuilder& t) {
    t.Field("_body", &Enemy::_body, "Kept for content; nothing reads it.");
    t.Field("_target", &Enemy::_target, "The runner, set where the swordsman is placed; without one it never attacks.");
    t.Field("_enemyAnimation", &Enemy::_enemyAnimation, "The swordsman's animations.").Required();
    t.Field("_hitDistance", &Enemy::_hitDistance, "Reach that starts the attack, world units.");
    t.Field("_enemyLayer", &Enemy::_enemyLayer, "Layers whose collision kills the swordsman.");
    t.Field("_takeSwordDelay", &Enemy::_takeSwordDelay, "Seconds before the sword moves into the hand.");
    t.Field("_attackAnimationDelay", &Enemy::_attackAnimationDelay, "Length of the draw, seconds.");
    t.Field("_attackDelay", &Enemy::_attackDelay, "Length of the slash before the damage, seconds.");
    t.Field("_sword", &Enemy::_sword, "The sword model.").Required();
    t.Field("_hand", &Enemy::_hand, "The hand the sword goes into.").Required();
    t.Field("_swordPositionPoint", &Enemy::_swordPositionPoint, "Kept for content; nothing reads it.");
    t.Field("_brokenModel", &Enemy::_brokenModel, "The broken model left where the swordsman is killed.").Required();
    t.Field("_offset", &Enemy::_offset, "Offset of the broken model from the swordsman.");
    t.Field("_rotateToTarget", &Enemy::_rotateToTarget, false, "Turn the broken model toward the killer.");
    t.Field("_explode", &Enemy::_explode, false, "Blast the broken model's parts apart.");
    t.Field("_power", &Enemy::_power, 15.0f, "Force of the blast.");
    t.Operation("Disable", &Enemy::Disable);
    t.Check(&Enemy::CheckContent);
}

void Enemy::CheckContent(host::ContentCheck& check) const {
    // Kill pushes only the direct children that have a Rigidbody and passes over the others, so a
    // child without one matters only when _explode is set.
    if (!_explode) return;
    for (const std::string& name : _brokenModel.ChildrenWithout<host::Rigidbody>()) {
        check.Error("/_brokenModel", "child " + name + " of the exploding broken model has no Rigidbody to blast");
    }
}

void Enemy::Update() {
    // Disable and Hit both work through this flag. Clearing it stops a new attack from starting,
    // but a Hit already under way runs on to its end.
    if (!_canHit) return;
    host::Transform* target = _target.Get();
    if (target && ExtensionMethods::InDistance(GetTransform(), target->Position(), _hitDistance)) {
        Tools::LaunchIEnum(*this, Hit(), _hit);
    }
}

// The waits add up: with a draw of 0.6 and a slash of 0.4 seconds, the damage falls 1 second after
// the start and Idle follows at 1.5.
host::Routine Enemy::Hit() {
    _canHit = false;
    if (host::Transform* target = _target.Get()) {
        if (Movement* movement = Movement::Of(target->GetGameObject())) movement->RemoveSpeed(true, 0.1f);
    }
    if (CameraMotion* camera = CameraMotion::Instance()) camera->RotateTo();
    // Launched instead of awaited, so _takeSwordDelay runs alongside the draw animation and does
    // not lengthen the attack.
    Tools::LaunchIEnum(*this, TakeSword(), _takeSword);
    EnemyAnimation& animation = *_enemyAnimation;
    co_await animation.TakeSword(_attackAnimationDelay);
    co_await animation.Slash(_attackDelay);
    // Looked up again because the target may have gone during the two waits; the attack then ends
    // without damage.
    if (host::Transform* target = _target.Get()) {
        if (Body* body = target->GetGameObject().GetComponentInParent<Body>(true)) body->TakeDamage(kSlashDamage, 2, 2);
    }
    co_await host::WaitForSeconds(0.5f);
    animation.Idle();
}

host::Routine Enemy::TakeSword() {
    co_await host::WaitForSeconds(_takeSwordDelay);
    GripSword(*_sword, *_hand);
}

void Enemy::OnCollisionEnter(const host::Collision& collision) {
    if (!Tools::HasLayer(_enemyLayer, collision.gameObject->Layer())) return;
    // Without a DieChecker on this same object the collision has no effect.
    if (DieChecker* checker = GetComponent<DieChecker>()) checker->Die();
}

void Enemy::Kill(host::Vector3 killerPosition) {
    host::Transform& self = GetTransform();
    const host::Vector3 position = self.Position();
    const host::Vector3 d = (killerPosition - position).Normalized();
    // A fixed height of 0.5 replaces d.y, so the model tilts upward whatever the killer's height:
    // a killer straight along +x gives the direction (1, 0.5, 0).
    const host::Quaternion rotation =
        _rotateToTarget ? host::Quaternion::LookRotation({d.x, 0.5f, d.z}, host::Vector3::Up()) : self.Rotation();
    host::GameObject* broken = host::Instantiate(GetWorld(), _brokenModel, position + _offset, rotation);
    // The blast centre is measured from the swordsman's position without _offset. For a killer
    // straight along +x it lies 3 units along x and 1.5 up.
    if (broken && _explode) {
        // The centre lies on the killer's side, so the parts fly away from the killer.
        const host::Vector3 centre = position + host::Vector3{3 * d.x, 1.5f, 3 * d.z};
        host::Transform& root = broken->GetTransform();
        for (int i = 0; i < root.ChildCount(); ++i) {
            if (auto* part = root.GetChild(i)->GetGameObject().GetComponent<host::Rigidbody>()) {
                part->AddExplosionForce(_power, centre, 5, 0, host::ForceMode::Impulse);
            }
        }
    }
    // Runs even when no broken model could be made, so the swordsman goes in either case.
    GetWorld().Destroy(GetGameObject());
}

}  // namespace game
