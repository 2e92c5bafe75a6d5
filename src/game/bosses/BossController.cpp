/*
 * Runs a boss's fight from its arming onward. Activate clones the action templates of the chosen
 * mode, hands them the target and launches Appear, which passes control to DoActions or
 * DoActionsSequence. Both await one action at a time and start themselves again at the end of a
 * round, so a round that returns early without doing so ends the fight cycle. Actions also do work
 * of their own per frame, which the controller switches off through their Deactivate between
 * random rounds and when the body reports its death. The target is held by reference and checked
 * again as rounds go on.
 */
#include "game/bosses/BossController.h"

#include <string>

#include "game/combat/Body.h"
#include "game/combat/MoneyDrop.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/Log.h"
#include "host/animation/Animator.h"
#include "host/content/ContentCheck.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"

namespace game {

namespace {
// Seconds waited after an idle in both modes, and once more after the attack in random mode.
constexpr float kPause = 1;
}  // namespace

RW_REGISTER_COMPONENT(BossController);

void BossController::Describe(host::TypeBuilder& t) {
    t.Field("_appear", &BossController::_appear, "Action played once on arrival; none skips the arrival.");
    t.Field("_idle", &BossController::_idle, "The idle played between attacks.").Required();
    t.Field("_attackRange", &BossController::_attackRange, "Long-range actions of random mode.");
    t.Field("_attackMelee", &BossController::_attackMelee, "Close-range actions of random mode.");
    t.Field("_sequence", &BossController::_sequence, "Plays _sequenceAttacks in order instead of random picks.");
    t.Field("_sequenceAttacks", &BossController::_sequenceAttacks, "The actions of sequence mode, in play order.");
    t.Field("_target", &BossController::_target, "The player (for _activateOnStart); Activate replaces it.");
    t.Field("_animator", &BossController::_animator, "The boss's animation controller, handed to every action.");
    t.Field("_attackPoints", &BossController::_attackPoints, "Where projectiles and effects leave, by index.");
    t.Field("_body", &BossController::_body, "The boss's hit points; its death ends every action.").Required();
    t.Field("_moneyDrop", &BossController::_moneyDrop, "The boss's coins, sent to the target.").Required();
    t.Field("_activateOnStart", &BossController::_activateOnStart, "Arms the boss against _target on its first frame.");
    t.Check(&BossController::CheckContent, true);
}

// Every list a template of which is cloned into an action, with what the action is handed.
void BossController::CheckContent(host::ContentCheck& check) const {
    // An empty _attackMelee is no error, because DoActions falls back to the long-range list when
    // no close-range action is picked.
    if (!_sequence && _attackRange.empty()) {
        check.Error("/_attackRange", "random mode needs at least one long-range action");
    }
    if (_sequence && _sequenceAttacks.empty()) {
        check.Error("/_sequenceAttacks", "sequence mode needs at least one action");
    }
    const auto checkOne = [&](const host::Template& action, const std::string& pointer, bool withPoints) {
        if (!action) return;
        const int count = action.CountOf<IBossAction>();
        // Clone fetches a single IBossAction and calls Init on that one, so a second action on the
        // template would stay without its target. The early return also keeps Authored below from
        // being asked for an action that is absent or ambiguous.
        if (count != 1) {
            check.Error(pointer, action.Path() + " carries " + std::to_string(count) +
                                     " boss actions; an action template carries exactly one");
            return;
        }
        const int point = action.Authored<IBossAction>()->ActionPointIndex();
        // A negative index means that the action needs no attack point. It has to leave here,
        // before the cast to size_t below turns -1 into a huge number. With three points, index 2
        // passes and index 3 is reported.
        if (point < 0) return;
        if (!withPoints) {
            check.Error(pointer, action.Path() + " works from an attack point, which the idle and the appear action "
                                                 "are not given");
        } else if (static_cast<std::size_t>(point) >= _attackPoints.size()) {
            check.Error(pointer, action.Path() + " works from attack point " + std::to_string(point) + ", outside the " +
                                     std::to_string(_attackPoints.size()) + " of _attackPoints");
        }
    };
    checkOne(_appear, "/_appear", false);
    checkOne(_idle, "/_idle", false);
    const auto checkList = [&](const std::vector<host::Template>& list, const std::string& name) {
        for (std::size_t i = 0; i < list.size(); ++i) checkOne(list[i], "/" + name + "/" + std::to_string(i), true);
    };
    // The lists of both modes are checked whatever _sequence says, though Activate clones those of
    // one mode.
    checkList(_attackRange, "_attackRange");
    checkList(_attackMelee, "_attackMelee");
    checkList(_sequenceAttacks, "_sequenceAttacks");
}

void BossController::RegisterEvents() {
    if (Body* body = _body.Get()) body->OnDied.Add(this, &BossController::Deactivate);
}

void BossController::UnregisterEvents() {
    // Removes the same object and method pair that RegisterEvents added; a body that is already
    // gone needs no removal.
    if (Body* body = _body.Get()) body->OnDied.Remove(this, &BossController::Deactivate);
}

void BossController::Start() {
    if (_activateOnStart) Activate(_target.Get());
}

// Returns null when the clone fails or carries no IBossAction, and callers store that null, so
// users of the stored references check them first. With withPoints the action gets a pointer to
// the boss's own _attackPoints, otherwise null.
IBossAction* BossController::Clone(const host::Template& source, host::GameObject* target, bool withPoints) {
    host::GameObject* clone = host::Instantiate(GetWorld(), source);
    IBossAction* action = clone ? clone->GetComponent<IBossAction>() : nullptr;
    if (action) action->Init(&GetGameObject(), target, _animator.Get(), withPoints ? &_attackPoints : nullptr);
    return action;
}

void BossController::Activate(host::GameObject* target) {
    if (MoneyDrop* drop = _moneyDrop.Get()) drop->SetTarget(target);
    // Set before the routine is launched, because both cycles read _target and stop when it is
    // empty.
    _target = target;
    _idleAction = Clone(_idle, target, false);
    if (_appear) _appearAction = Clone(_appear, target, false);
    // Sequence mode fills _bossActions, random mode the range and melee lists; DoActions and
    // DoActionsSequence each read just their own.
    if (_sequence) {
        for (const host::Template& source : _sequenceAttacks) _bossActions.emplace_back(Clone(source, target, true));
    } else {
        _attackRangeAction.clear();
        for (const host::Template& source : _attackRange) _attackRangeAction.emplace_back(Clone(source, target, true));
        _attackMeleeAction.clear();
        for (const host::Template& source : _attackMelee) _attackMeleeAction.emplace_back(Clone(source, target, true));
    }
    LaunchRoutine(_cycle, Appear());
}

void BossController::NextAttack() {
    ++_currentAttackIndex;
    // With three actions the index runs 0, 1, 2, and the step to 3 wraps to 0. An empty list also
    // gives 0.
    if (_currentAttackIndex >= static_cast<int>(_bossActions.size())) _currentAttackIndex = 0;
}

host::Routine BossController::Appear() {
    // Without an arrival action the cycle starts straight away.
    if (IBossAction* appear = _appearAction.Get()) co_await appear->Act();
    _cycle = StartRoutine(_sequence ? DoActionsSequence() : DoActions());
}

host::Routine BossController::DoActions() {
    if (IBossAction* idle = _idleAction.Get()) co_await idle->Act();
    co_await host::WaitForSeconds(kPause);
    host::GameObject* target = _target.Get();
    // Returning here skips the restart at the end, so losing the target ends the random cycle.
    if (!target) co_return;
    // An attack may go on working per frame after its Act has finished, as BossSpewAttack does
    // when it keeps turning the boss. Such leftovers are stopped here, before the next pick.
    for (const auto& action : _attackMeleeAction) {
        if (action) action->Deactivate();
    }
    for (const auto& action : _attackRangeAction) {
        if (action) action->Deactivate();
    }
    host::World& world = GetWorld();
    IBossAction* candidate = nullptr;
    if (!_attackMeleeAction.empty()) {
        const int pick = world.GetRandom().Range(0, static_cast<int>(_attackMeleeAction.size()));
        candidate = _attackMeleeAction[static_cast<std::size_t>(pick)].Get();
    }
    // The pick comes before the range test: one close-range action is drawn, and if its own radius
    // falls short of the player, the others are not tried and a long-range action is used instead.
    const bool reaches = candidate && ExtensionMethods::InDistance(GetTransform(), target->GetTransform().Position(),
                                                                   candidate->GetAttackRadius());
    // The idle stays active through the pause above, so the boss goes on facing the player until
    // an attack takes over.
    if (IBossAction* idle = _idleAction.Get()) idle->Deactivate();
    IBossAction* chosen = reaches ? candidate : nullptr;
    if (!chosen && !_attackRangeAction.empty()) {
        const int pick = world.GetRandom().Range(0, static_cast<int>(_attackRangeAction.size()));
        chosen = _attackRangeAction[static_cast<std::size_t>(pick)].Get();
    }
    // With nothing to play, the round still waits out the pause below and then begins again.
    if (chosen) co_await chosen->Act();
    co_await host::WaitForSeconds(kPause);
    _cycle = StartRoutine(DoActions());
}

host::Routine BossController::DoActionsSequence() {
    if (!_target) co_return;
    // Leaves before the indexing below, which needs at least one element. Idle waits kPause, so
    // these empty rounds are spaced out in time.
    if (_bossActions.empty()) {
        co_await Idle();
        _cycle = StartRoutine(DoActionsSequence());
        co_return;
    }
    // Keeps the number of the step being played through the waits below, even if NextAttack is
    // called from outside meanwhile.
    const int index = _currentAttackIndex;
    Log::_({"BOSS ACTION INDEX", index});
    if (IBossAction* action = _bossActions[static_cast<std::size_t>(index)].Get()) co_await action->Act();
    co_await Idle();
    // A full pass ends with a second idle. With three actions, index 2 gives 2 + 1 == 3 and the
    // boss rests twice before NextAttack wraps to 0.
    if (index + 1 == static_cast<int>(_bossActions.size())) co_await Idle();
    NextAttack();
    _cycle = StartRoutine(DoActionsSequence());
}

host::Routine BossController::Idle() {
    if (IBossAction* idle = _idleAction.Get()) co_await idle->Act();
    co_await host::WaitForSeconds(kPause);
}

std::vector<IBossAction*> BossController::Actions() const {
    std::vector<IBossAction*> all;
    const auto add = [&](const host::Ref<IBossAction>& action) {
        // Empty references are dropped, so Deactivate and OnDestroy can call every returned
        // pointer without a check.
        if (IBossAction* a = action.Get()) all.push_back(a);
    };
    add(_appearAction);
    add(_idleAction);
    for (const auto& a : _attackMeleeAction) add(a);
    for (const auto& a : _attackRangeAction) add(a);
    for (const auto& a : _bossActions) add(a);
    return all;
}

void BossController::Deactivate() {
    for (IBossAction* action : Actions()) action->Deactivate();
}

void BossController::OnDestroy() {
    for (IBossAction* action : Actions()) action->Clear();
}

}  // namespace game
