#pragma once

#include <cstdint>
#include <deque>
#include <queue>
#include <vector>

#include "host/core/Routine.h"

namespace host {

class Time;

/// Runs the routines of one world. Each wait kind has its own list; the frame loop drains them in
/// its phases. Resumption always happens from these loops (never by chaining one coroutine into
/// another), so deep routine nests cannot overflow the stack.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes over `routine`, owned by `owner`, and runs its first step at once.
    RoutineHandle Start(Component& owner, Routine routine);
    /// Stops every routine of `owner` (it is being destroyed).
    void StopAll(Component& owner);

    /// Routines waiting for the fixed step.
    void RunFixed();
    /// Routines waiting for a frame, game seconds, real seconds or a condition; and parents of
    /// routines that were stopped from outside.
    void RunFrame();
    void RunEndOfFrame();

    std::size_t Count() const { return _live; }

    // Called by the awaitables of the routine being suspended.
    void WaitFrame(std::uint32_t slot);
    void WaitSeconds(std::uint32_t slot, float seconds, bool realtime);
    void WaitEndOfFrame(std::uint32_t slot);
    void WaitFixed(std::uint32_t slot);
    void WaitCondition(std::uint32_t slot, bool (*test)(const void*), const void* context, bool expected);
    void WaitChild(std::uint32_t slot, std::uint32_t childSlot, std::uint32_t childGeneration);
    /// Starts `child` on the owner of routine `parentSlot`; true when the parent must now wait.
    bool StartChildAndWait(std::uint32_t parentSlot, Routine::Handle child);

    bool IsRunning(std::uint32_t slot, std::uint32_t generation) const;
    void Stop(std::uint32_t slot, std::uint32_t generation);

private:
    struct Ref {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint32_t generation = 1;
        bool running = false;
        bool stopRequested = false;
        Ref parent{0, 0};
    };
    struct Timed {
        double wake;
        std::uint64_t order;
        Ref ref;
        std::int64_t frame;
        bool operator>(const Timed& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
    };
    struct Condition {
        Ref ref;
        bool (*test)(const void*);
        const void* context;
        bool expected;
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

    RoutineHandle StartHandle(Component& owner, Routine::Handle handle);
    Ref RefOf(std::uint32_t slot) const { return Ref{slot, _entries[slot].generation}; }
    bool Alive(Ref r) const { return r.slot < _entries.size() && _entries[r.slot].handle && _entries[r.slot].generation == r.generation; }
    void Resume(Ref r);
    void DrainReady();
    void Finish(std::uint32_t slot);
    void RunTimed(TimedQueue& queue, double now);

    const Time& _time;
    std::vector<Entry> _entries{Entry{}};
    std::vector<std::uint32_t> _free;
    std::size_t _live = 0;
    std::uint64_t _order = 0;
    std::vector<Ref> _frame, _endOfFrame, _fixed;
    std::deque<Ref> _ready;
    std::vector<Condition> _conditions;
    TimedQueue _seconds, _realtime;
};

}  // namespace host
