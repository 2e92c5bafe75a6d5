/*
 * Runs coroutines step by step from a table of entries, on behalf of the components that own them.
 * An awaitable finds its scheduler and slot in the suspended coroutine's promise and files a slot
 * and generation pair in the list for its kind of wait. The Run methods take those lists and pass
 * each due pair to Resume, which ends a completed or stopped routine through Finish. Finish raises
 * the slot's generation, so pairs left in other lists turn stale and are skipped when their turn
 * comes. A waiting parent goes through the ready queue, which DrainReady empties.
 */
#include "host/core/RoutineScheduler.h"

#include <algorithm>

#include "host/core/Component.h"
#include "host/core/Time.h"
#include "host/core/World.h"

namespace host {
namespace {

// Absorbs rounding of accumulated frame times, so a 2 s wait at 60 frames per second ends
// on frame 120 and not 121.
constexpr double kTimeSlack = 1e-9;

// Valid only once StartHandle has filled in the promise, which it does before the first step.
RoutineScheduler& SchedulerOf(std::coroutine_handle<Routine::promise_type> h) { return *h.promise().scheduler; }
std::uint32_t SlotOf(std::coroutine_handle<Routine::promise_type> h) { return h.promise().slot; }

}  // namespace

bool Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    // Release leaves this Routine empty, so its destructor does not destroy the frame the
    // scheduler now holds. A false result lets the awaiting routine go on without suspending.
    return SchedulerOf(awaiting).StartChildAndWait(SlotOf(awaiting), Release());
}

bool RoutineHandle::IsRunning() const { return _scheduler && _scheduler->IsRunning(_slot, _generation); }

void RoutineHandle::Stop() {
    if (_scheduler) _scheduler->Stop(_slot, _generation);
    *this = RoutineHandle();
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> awaiting) const {
    SchedulerOf(awaiting).WaitChild(SlotOf(awaiting), _slot, _generation);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    SchedulerOf(h).WaitSeconds(SlotOf(h), seconds, false);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    SchedulerOf(h).WaitSeconds(SlotOf(h), seconds, true);
}
void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const { SchedulerOf(h).WaitFrame(SlotOf(h)); }
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    SchedulerOf(h).WaitEndOfFrame(SlotOf(h));
}
void WaitForFixedUpdate::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    SchedulerOf(h).WaitFixed(SlotOf(h));
}

void detail::WaitCondition(std::coroutine_handle<Routine::promise_type> h, bool (*test)(const void*),
                           const void* context, bool expected) {
    SchedulerOf(h).WaitCondition(SlotOf(h), test, context, expected);
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : _entries) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) { return StartHandle(owner, routine.Release()); }

RoutineHandle RoutineScheduler::StartHandle(Component& owner, Routine::Handle handle) {
    if (!handle) return {};
    std::uint32_t slot;
    if (_free.empty()) {
        // The table begins with one unused entry, so a new slot is at least 1 and slot 0 can mean
        // no routine.
        slot = static_cast<std::uint32_t>(_entries.size());
        _entries.emplace_back();
    } else {
        slot = _free.back();
        _free.pop_back();
    }
    Entry& e = _entries[slot];
    e.handle = handle;
    e.owner = &owner;
    e.running = false;
    e.stopRequested = false;
    e.parent = {0, 0};
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    owner._routines.push_back(slot);
    ++_live;
    // Taken before the first step: if the routine ends within it, Finish raises the generation and
    // the returned handle already reads as not running.
    const Ref ref = RefOf(slot);
    Resume(ref);
    return RoutineHandle(this, ref.slot, ref.generation);
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner._routines.empty()) return;
    // Copied because Finish erases from the owner's list while this loop runs.
    const std::vector<std::uint32_t> slots = owner._routines;
    for (std::uint32_t slot : slots) Stop(slot, _entries[slot].generation);
}

bool RoutineScheduler::IsRunning(std::uint32_t slot, std::uint32_t generation) const {
    return slot != 0 && Alive(Ref{slot, generation}) && !_entries[slot].stopRequested;
}

void RoutineScheduler::Stop(std::uint32_t slot, std::uint32_t generation) {
    if (slot == 0 || !Alive(Ref{slot, generation})) return;
    Entry& e = _entries[slot];
    if (e.running) {
        // Its frame is on the stack: finish it when it next suspends.
        e.stopRequested = true;
    } else {
        Finish(slot);
    }
}

void RoutineScheduler::Resume(Ref r) {
    // Stop leaves wait lists untouched, so pairs of ended routines arrive here and are dropped.
    if (!Alive(r) || _entries[r.slot].running || _entries[r.slot].stopRequested) return;
    Routine::Handle h = _entries[r.slot].handle;
    _entries[r.slot].running = true;
    h.resume();
    // The entry table may have grown during the step: index again.
    Entry& e = _entries[r.slot];
    e.running = false;
    // Reported before Finish, which clears the owner and destroys the promise holding the error.
    if (h.done() && h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& fault) {
            e.owner->GetWorld().ReportFailure(*e.owner, "routine", fault.what());
        } catch (...) {
            e.owner->GetWorld().ReportFailure(*e.owner, "routine", "unknown exception");
        }
    }
    if (h.done() || e.stopRequested) Finish(r.slot);
}

// The entry is fully released before the frame is destroyed, because destructors of the routine's
// locals may call back into the scheduler. If slot 3 ends at generation 1, it moves to 2 and a
// queued {3, 1} no longer matches.
void RoutineScheduler::Finish(std::uint32_t slot) {
    Entry& e = _entries[slot];
    Routine::Handle h = std::exchange(e.handle, {});
    const Ref parent = e.parent;
    auto& owned = e.owner->_routines;
    owned.erase(std::find(owned.begin(), owned.end(), slot));
    e.owner = nullptr;
    e.parent = {0, 0};
    e.stopRequested = false;
    ++e.generation;
    _free.push_back(slot);
    --_live;
    h.destroy();
    // The parent is queued, not resumed here, so a chain of finishing routines unwinds in
    // DrainReady's loop instead of by recursion. Without a parent the pair is {0, 0}, and slot 0
    // has no frame, so nothing is queued.
    if (Alive(parent)) _ready.push_back(parent);
}

void RoutineScheduler::DrainReady() {
    while (!_ready.empty()) {
        const Ref r = _ready.front();
        _ready.pop_front();
        Resume(r);
    }
}

void RoutineScheduler::WaitFrame(std::uint32_t slot) { _frame.push_back(RefOf(slot)); }
void RoutineScheduler::WaitEndOfFrame(std::uint32_t slot) { _endOfFrame.push_back(RefOf(slot)); }
void RoutineScheduler::WaitFixed(std::uint32_t slot) { _fixed.push_back(RefOf(slot)); }

void RoutineScheduler::WaitSeconds(std::uint32_t slot, float seconds, bool realtime) {
    // Equal wake times resume in the order the waits began, through the rising order number.
    const double now = realtime ? _time.UnscaledTime() : _time.GameTime();
    (realtime ? _realtime : _seconds).push(Timed{now + seconds, _order++, RefOf(slot), _time.FrameCount()});
}

void RoutineScheduler::WaitCondition(std::uint32_t slot, bool (*test)(const void*), const void* context, bool expected) {
    // The context points into the suspended coroutine's awaitable, so it may be read only while
    // the routine is alive.
    _conditions.push_back(Condition{RefOf(slot), test, context, expected});
}

void RoutineScheduler::WaitChild(std::uint32_t slot, std::uint32_t childSlot, std::uint32_t childGeneration) {
    if (Alive(Ref{childSlot, childGeneration})) {
        _entries[childSlot].parent = RefOf(slot);
    } else {
        _ready.push_back(RefOf(slot));
    }
}

bool RoutineScheduler::StartChildAndWait(std::uint32_t parentSlot, Routine::Handle child) {
    const RoutineHandle started = StartHandle(*_entries[parentSlot].owner, child);
    // A child that ended in its first step had no parent linked yet, so nothing was queued and the
    // parent simply continues.
    if (!Alive(Ref{started._slot, started._generation})) return false;
    _entries[started._slot].parent = RefOf(parentSlot);
    return true;
}

void RoutineScheduler::RunTimed(TimedQueue& queue, double now) {
    std::vector<Timed> postponed;
    while (!queue.empty() && queue.top().wake <= now + kTimeSlack) {
        const Timed t = queue.top();
        queue.pop();
        // A wait of 0 s begun in frame 10 is due at once but is set aside until frame 11. Putting
        // it back inside the loop would pop it again without end.
        if (t.frame == _time.FrameCount()) {
            postponed.push_back(t);
        } else {
            Resume(t.ref);
            DrainReady();
        }
    }
    for (const Timed& t : postponed) queue.push(t);
}

void RoutineScheduler::RunFixed() {
    std::vector<Ref> due;
    // Swapped out first, so a routine that waits again during this pass is held for the next one.
    due.swap(_fixed);
    for (const Ref& r : due) Resume(r);
    DrainReady();
}

void RoutineScheduler::RunFrame() {
    DrainReady();
    std::vector<Ref> due;
    due.swap(_frame);
    for (const Ref& r : due) Resume(r);
    DrainReady();
    RunTimed(_seconds, _time.GameTime());
    RunTimed(_realtime, _time.UnscaledTime());
    std::vector<Condition> conditions;
    conditions.swap(_conditions);
    for (const Condition& c : conditions) {
        // Checked before the test, whose context is gone once the frame is destroyed.
        if (!Alive(c.ref)) continue;
        if (c.test(c.context) == c.expected) {
            Resume(c.ref);
            DrainReady();
        } else {
            _conditions.push_back(c);
        }
    }
}

void RoutineScheduler::RunEndOfFrame() {
    std::vector<Ref> due;
    due.swap(_endOfFrame);
    for (const Ref& r : due) Resume(r);
    DrainReady();
}

}  // namespace host
