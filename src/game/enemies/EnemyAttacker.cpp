/*
 * Repeats a timed attack cycle for as long as the target counts as in range. AttackTarget sets
 * _notOutOfRange and starts AttackCycle if none is running; StopAttack only clears that flag,
 * which the cycle reads at the hit and again at its end. CreateAttack supplies the attack kind
 * that delivers the hit, and may replace it between cycles.
 */
#include "game/enemies/EnemyAttacker.h"

#include "game/combat/Body.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/Log.h"
#include "game/enemies/IAttack.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/navigation/NavMeshAgent.h"

namespace game {

namespace {
constexpr float kTurnBlend = 0.125f;
}

RW_REGISTER_COMPONENT(EnemyAttacker);

void EnemyAttacker::Describe(host::TypeBuilder& t) {
    t.Field("_defaultPoints", &EnemyAttacker::_defaultPoints,
            "Mount points of the attack kinds: 0 the first kind, 1 the one switched to.");
    t.Field("_followWhileAttack", &EnemyAttacker::_followWhileAttack, "Keep turning toward the target during cycles.");
    t.Field("_stopIfOutOfRange", &EnemyAttacker::_stopIfOutOfRange, "Skip the hit when the target has left the range.");
}

void EnemyAttacker::CreateAttack(const host::Template& attack, int pointIndex) {
    // The old copy and both references are cleared before the new one is made, so a failed
    // creation leaves no attack kind and cycles then pass without a hit.
    if (host::GameObject* old = _attackInstance.Get()) GetWorld().Destroy(*old);
    _attackInstance = nullptr;
    _attack = nullptr;
    host::GameObject* spawned = host::Instantiate(GetWorld(), attack);
    if (!spawned) return;
    _attackInstance = spawned;
    IAttack* kind = spawned->GetComponent<IAttack>();
    _attack = kind;
    if (!kind) return;
    // An index outside the list, or an empty entry, leaves the kind without a mount point; Init is
    // still called.
    if (pointIndex >= 0 && pointIndex < static_cast<int>(_defaultPoints.size())) {
        if (host::Transform* point = _defaultPoints[static_cast<std::size_t>(pointIndex)].Get()) kind->SetDefaultPoint(*point);
    }
    kind->Init(GetComponent<host::NavMeshAgent>());
}

EnemyAttacker& EnemyAttacker::SetTarget(host::GameObject* target) {
    _target = target;
    return *this;
}

void EnemyAttacker::AttackTarget(float hitDelay, float attackDelay, std::function<void()> attackAnimation,
                                 std::function<void()> idleAnimation, bool trueAttack) {
    // Set even when a cycle is running, so a target that leaves and returns before the cycle ends
    // keeps the attack repeating. The running cycle keeps its own delays and callbacks.
    _notOutOfRange = true;
    if (_Attack.IsRunning()) return;
    OnStartAttack.Raise();
    _Attack = StartRoutine(AttackCycle(hitDelay, attackDelay, std::move(attackAnimation), std::move(idleAnimation), trueAttack));
}

void EnemyAttacker::StopAttack() {
    Log::_("EA > StopAttack");
    _notOutOfRange = false;
}

host::Routine EnemyAttacker::AttackCycle(float hitDelay, float attackDelay, std::function<void()> attackAnimation,
                                         std::function<void()> idleAnimation, bool trueAttack) {
    // Without a target the cycle ends here; its handle then reads as finished, so the next
    // AttackTarget starts afresh.
    if (!_target && !trueAttack) {
        idleAnimation();
        co_return;
    }
    attackAnimation();
    // With a hitDelay of 0.75 and an attackDelay of 1.5 seconds, the hit comes at 0.75, idle at
    // 1.5 and the end of the cycle at 2.25.
    co_await host::WaitForSeconds(hitDelay);
    // With _stopIfOutOfRange off, the hit is delivered even after StopAttack.
    if (_notOutOfRange || !_stopIfOutOfRange) {
        Log::_(_stopIfOutOfRange ? "EA > Repeat Attack stopIfOutOfRange" : "EA > Repeat Attack !stopIfOutOfRange");
        if (host::GameObject* target = _target.Get()) {
            if (IAttack* kind = _attack.Get()) kind->Attack(target->GetComponent<Body>(), GetTransform());
        }
    }
    co_await host::WaitForSeconds(attackDelay * 0.5f);
    idleAnimation();
    co_await host::WaitForSeconds(attackDelay * 0.5f);
    if (_notOutOfRange) {
        Log::_("EA > Repeat Attack");
        // Raised before the next cycle starts, so a listener can change the attack kind in time
        // for it.
        OnEndAttack.Raise(true);
        // The repeat passes false for trueAttack, so a forced attack without a target is not
        // forced again.
        _Attack = StartRoutine(AttackCycle(hitDelay, attackDelay, attackAnimation, idleAnimation, false));
    } else {
        Log::_("EA > End Attack");
        OnEndAttack.Raise(false);
        _Attack = {};
    }
}

void EnemyAttacker::Update() {
    const host::GameObject* target = _target.Get();
    if (!_Attack.IsRunning() || !target || !_followWhileAttack) return;
    ExtensionMethods::SmoothYawToward(GetTransform(), target->GetTransform().Position(), kTurnBlend);
}

void EnemyAttacker::OnDestroy() {
    // During application quit the spawned attack is left alone; otherwise it must be destroyed
    // here, since it was created as an object of its own.
    if (_applicationQuited) return;
    if (host::GameObject* attack = _attackInstance.Get()) GetWorld().Destroy(*attack);
}

}  // namespace game
