/*
 * Connects a zombie's parts by events and decides when it chases and when it attacks. A captured
 * target stops the follower and starts attack cycles; a lost target only tells the attacker to
 * stop, and the chase resumes when the cycle reports its end. _target is the master copy that
 * ShareTarget passes on to the parts. The change from the first attack kind to the second takes
 * two steps: FixedUpdate arms it by distance, and the end of a cycle carries it out.
 */
#include "game/enemies/EnemyController.h"

#include "game/combat/Body.h"
#include "game/combat/MoneyDrop.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/Log.h"
#include "game/enemies/EnemyAppear.h"
#include "game/enemies/EnemyAttacker.h"
#include "game/enemies/EnemyFollower.h"
#include "game/enemies/EnemyTargetCapturing.h"
#include "host/animation/Animator.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/core/Transform.h"

namespace game {

namespace {
constexpr float kFacingBlend = 0.2f;
}

RW_REGISTER_COMPONENT(EnemyController);

void EnemyController::Describe(host::TypeBuilder& t) {
    // A zombie is shot (its body) and walks (its agent): content without either is refused.
    t.RequireComponent<Body>().RequireComponent<host::NavMeshAgent>();
    t.Field("_animator", &EnemyController::_animator, "Receives the \"animation\" parameter.");
    t.Field("_target", &EnemyController::_target, "The target; normally handed over at wake-up.");
    t.Field("_enemyAppear", &EnemyController::_enemyAppear, "The burst out of the floor; optional.");
    t.Field("_enemyFollower", &EnemyController::_enemyFollower, "Chases the target.")
        .Required();
    t.Field("_enemyAttacker", &EnemyController::_enemyAttacker, "Runs the attack cycles.")
        .Required();
    t.Field("_enemyTargetCapturing", &EnemyController::_enemyTargetCapturing, "Watches the attack range.")
        .Required();
    t.Field("_moneyDrop", &EnemyController::_moneyDrop, "Coins spilled at death; told the target. Optional.");
    t.Field("_body", &EnemyController::_body, "Its hit points; the floating bar is made at wake-up. Optional.");
    t.Field("_hasFarAttack", &EnemyController::_hasFarAttack, "Starts with a ranged attack and switches to a close one.");
    t.Field("_distanceToChangeFromFA", &EnemyController::_distanceToChangeFromFA,
            "Distance that arms the switch; the capture distance after it.", {0, 1e6});
    t.Field("_defaultAttackTemplate", &EnemyController::_defaultAttackTemplate, "Attack kind made on the first frame.")
        .Required();
    t.Field("_changedAttackTemplate", &EnemyController::_changedAttackTemplate, "Attack kind made at the switch.");
    t.Field("_attackType", &EnemyController::_attackType, "Animation of an attack before the switch.");
    t.Field("_farAttackType", &EnemyController::_farAttackType, "Animation of an attack after the switch.");
    t.Field("_attackDelay", &EnemyController::_attackDelay, 0.75f, "Seconds from the attack animation to the hit.",
            {0, 1e6});
    t.Field("_attackReload", &EnemyController::_attackReload, 1.5f, "Seconds from the hit to the next attack.",
            {0, 1e6});
}

// Keeps the follower, attacker and range watch off until WithoutAppear switches them on.
void EnemyController::Awake() { DisableActivity(); }

void EnemyController::RegisterEvents() {
    if (EnemyAttacker* attacker = _enemyAttacker.Get()) {
        attacker->OnStartAttack.Add(this, &EnemyController::EnemyStartAttakHandler);
        attacker->OnEndAttack.Add(this, &EnemyController::EnemyEndAttakHandler);
    }
    if (EnemyTargetCapturing* capturing = _enemyTargetCapturing.Get()) {
        capturing->OnTargetCaptured.Add(this, &EnemyController::EnemyTargetCaptureHandler);
        capturing->OnTargetLost.Add(this, &EnemyController::EnemyTargetLostHandler);
    }
    if (EnemyAppear* appear = _enemyAppear.Get()) appear->OnAppeared.Add(this, &EnemyController::OnAppearedHandler);
}

// Mirrors RegisterEvents: a handler added there needs its matching Remove here, or the part would
// keep calling a controller that has unregistered.
void EnemyController::UnregisterEvents() {
    if (EnemyAttacker* attacker = _enemyAttacker.Get()) {
        attacker->OnStartAttack.Remove(this, &EnemyController::EnemyStartAttakHandler);
        attacker->OnEndAttack.Remove(this, &EnemyController::EnemyEndAttakHandler);
    }
    if (EnemyTargetCapturing* capturing = _enemyTargetCapturing.Get()) {
        capturing->OnTargetCaptured.Remove(this, &EnemyController::EnemyTargetCaptureHandler);
        capturing->OnTargetLost.Remove(this, &EnemyController::EnemyTargetLostHandler);
    }
    if (EnemyAppear* appear = _enemyAppear.Get()) appear->OnAppeared.Remove(this, &EnemyController::OnAppearedHandler);
}

// Hands out the stored target once more, so the parts receive it whether it was set in content or
// through SetTarget before the first frame. It may still be null here.
void EnemyController::Start() {
    Log::AddToBlackList();
    if (EnemyAttacker* attacker = _enemyAttacker.Get()) {
        // Point 0 belongs to the first attack kind; the switch in EnemyEndAttakHandler uses point
        // 1.
        attacker->CreateAttack(_defaultAttackTemplate, 0);
        attacker->SetTarget(_target.Get());
    }
    if (MoneyDrop* drop = _moneyDrop.Get()) drop->SetTarget(_target.Get());
    if (EnemyFollower* follower = _enemyFollower.Get()) follower->SetTarget(_target.Get());
    if (EnemyTargetCapturing* capturing = _enemyTargetCapturing.Get()) capturing->SetTarget(_target.Get());
}

void EnemyController::SetTarget(host::GameObject* target) {
    Log::_("EC > Set Target");
    _target = target;
    ShareTarget();
    if (MoneyDrop* drop = _moneyDrop.Get()) drop->SetTarget(target);
    if (EnemyAppear* appear = _enemyAppear.Get()) appear->SetTarget(target);
}

// Leaves the money drop and the appearance with their earlier target, and does not enable any
// part.
void EnemyController::SetTargetAndMove(host::GameObject* target) {
    Log::_("EC > Set Target And Move");
    _target = target;
    ShareTarget();
    // Asked only after ShareTarget, so that the range watch answers for the new target and not the
    // previous one.
    if (!_enemyTargetCapturing->InRadius()) Move();
}

// Bound to OnAppeared, so it normally runs when the burst out of the floor has ended. A target
// already in radius is not chased; the range watch, once enabled, is left to report it.
void EnemyController::OnAppearedHandler() {
    Log::_("EC > On Appeared Handler");
    if (!_enemyTargetCapturing->InRadius()) {
        Log::_("!_enemyTargetCapturing.InRadius");
        Move();
    }
    WithoutAppear();
}

// Also serves zombies that skip the burst. EnemyAppear is switched off because its work is over,
// and the target is shared again in case it changed while the zombie was dormant.
void EnemyController::WithoutAppear() {
    Log::_("EC > Without Appear");
    EnableActivity();
    if (EnemyAppear* appear = _enemyAppear.Get()) appear->SetEnabled(false);
    ShareTarget();
    if (Body* body = _body.Get()) body->GeneratePresenter();
}

void EnemyController::RunOut() {
    Log::_("EC > Run Out");
    // Passing true lets the first cycle play without a target; without one there is no hit, only
    // the animation.
    if (_enemyAttacker) AttackTarget(true);
}

void EnemyController::AttackTarget(bool trueAttack) {
    // The callbacks run later, from inside the attack cycle, when this controller may already be
    // destroyed. They hold a reference that then yields null, where a captured this would dangle.
    const host::Ref<EnemyController> self(this);
    _enemyAttacker->AttackTarget(
        _attackDelay, _attackReload,
        [self] {
            if (EnemyController* c = self.Get()) c->Attack();
        },
        [self] {
            if (EnemyController* c = self.Get()) c->Idle();
        },
        trueAttack);
}

void EnemyController::ShareTarget() {
    host::GameObject* target = _target.Get();
    if (EnemyAttacker* attacker = _enemyAttacker.Get()) attacker->SetTarget(target);
    if (EnemyFollower* follower = _enemyFollower.Get()) follower->SetTarget(target);
    if (EnemyTargetCapturing* capturing = _enemyTargetCapturing.Get()) capturing->SetTarget(target);
}

void EnemyController::EnableActivity() {
    Log::_("EC > Enable Activity");
    _enemyFollower->SetEnabled(true);
    _enemyAttacker->SetEnabled(true);
    _enemyTargetCapturing->SetEnabled(true);
}

void EnemyController::DisableActivity() {
    Log::_("EC > Disable Activity");
    if (EnemyFollower* follower = _enemyFollower.Get()) follower->SetEnabled(false);
    if (EnemyAttacker* attacker = _enemyAttacker.Get()) attacker->SetEnabled(false);
    if (EnemyTargetCapturing* capturing = _enemyTargetCapturing.Get()) capturing->SetEnabled(false);
}

void EnemyController::Animate(AnimationType type) {
    if (host::Animator* animator = _animator.Get()) animator->SetInteger("animation", static_cast<int>(type));
}

void EnemyController::Idle() { Animate(AnimationType::Idle); }

// _attackType is used until the switch and _farAttackType after it.
void EnemyController::Attack() { Animate(_changedAttack ? _farAttackType : _attackType); }

void EnemyController::Move() {
    // Without a target neither the animation nor the follower changes, so the zombie does not walk
    // on the spot.
    if (!_target) return;
    Animate(AnimationType::Move);
    _enemyFollower->Follow();
}

void EnemyController::EnemyTargetCaptureHandler() {
    Log::_("EC > Enemy Target Capture");
    _captured = true;
    // The follower is stopped here as well as in EnemyStartAttakHandler, because OnStartAttack is
    // not raised when a cycle is already running.
    _enemyFollower->Stop();
    if (_enemyAttacker) AttackTarget(false);
}

void EnemyController::EnemyStartAttakHandler() {
    Log::_("EC > Enemy Start Attak");
    _enemyFollower->Stop();
}

void EnemyController::EnemyTargetLostHandler() {
    Log::_("EC > Enemy Target Lost");
    _captured = false;
    if (EnemyAttacker* attacker = _enemyAttacker.Get()) attacker->StopAttack();
}

void EnemyController::EnemyEndAttakHandler(bool repeat) {
    Log::_({"EC > Enemy End Attak", _toChangedAttack});
    // The switch waits for the end of a cycle so that the old attack kind is not destroyed between
    // wind-up and hit. _changedAttack makes it happen only once.
    if (_toChangedAttack && !_changedAttack) {
        _changedAttack = true;
        // From here on the distance that armed the switch is the capture radius, so the zombie has
        // to come that close before the new attack starts.
        _enemyTargetCapturing->ChangeRadius(_distanceToChangeFromFA);
        _enemyAttacker->CreateAttack(_changedAttackTemplate, 1);
    }
    // When the cycle repeats, the zombie stays in place and the attacker starts the next one by
    // itself.
    if (!repeat) Move();
}

// Arming is one-way: with a distance of 6, a target that comes to 5 and retreats to 9 still brings
// the switch at the end of the current or next cycle. The early return skips the distance test
// once armed, and for zombies without a far attack.
void EnemyController::FixedUpdate() {
    if (_changedAttack || !_hasFarAttack || _toChangedAttack) return;
    const host::GameObject* target = _target.Get();
    if (target && ExtensionMethods::InDistance(GetTransform(), target->GetTransform().Position(), _distanceToChangeFromFA)) {
        _toChangedAttack = true;
    }
}

void EnemyController::Update() {
    const host::GameObject* target = _target.Get();
    // _captured limits the turning to the time the target is in range; outside it this method
    // leaves the facing alone.
    if (!_captured || !target) return;
    ExtensionMethods::SmoothYawToward(GetTransform(), target->GetTransform().Position(), kFacingBlend);
}

}  // namespace game
