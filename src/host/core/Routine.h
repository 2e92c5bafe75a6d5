#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace host {

class Component;
class RoutineScheduler;

/// A resumable step function (C++20 coroutine) run by the world's scheduler on behalf of the
/// component that started it. Write routine bodies as member or free functions taking their
/// parameters by value (lambda captures do not live in the coroutine frame).
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Started suspended so the scheduler knows the handle before the first step runs.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        /// A routine that throws ends there; the scheduler logs the fault against its owner.
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    /// Gives up the coroutine frame (the scheduler takes it over).
    Handle Release() { return std::exchange(_handle, {}); }

    /// Awaiting an unstarted routine starts it on the awaiting routine's owner and waits for it.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> awaiting);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

/// Weak handle to a started routine. Stopping a finished or stopped routine does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, std::uint32_t slot, std::uint32_t generation)
        : _scheduler(scheduler), _slot(slot), _generation(generation) {}

    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    /// Stops the routine: its frame (and locals) are destroyed now, or at its next suspension when
    /// it is the one running. The handle reads empty afterwards.
    void Stop();
    explicit operator bool() const { return IsRunning(); }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> awaiting) const;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    RoutineScheduler* _scheduler = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

/// co_await WaitForSeconds(s): resumes on the first frame at which `s` seconds of game time
/// (scaled by the time scale) have passed. Never resumes within the frame that started the wait.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// Like WaitForSeconds but in unscaled real time.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine phase (after Update).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// Resumes at the end of the current frame (before destruction of destroyed objects).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

namespace detail {
void WaitCondition(std::coroutine_handle<Routine::promise_type> h, bool (*test)(const void*), const void* context,
                   bool expected);
}

/// co_await WaitUntil(predicate): continues at once when the predicate holds, else checks it in each
/// frame's routine phase. The predicate must be trivially destructible (capture by reference or
/// plain values): g++ 12 destroys non-trivial temporaries of a co_await expression twice.
template <class F>
class WaitUntil {
public:
    static_assert(std::is_trivially_destructible_v<F>, "capture by reference or trivially destructible values");
    explicit WaitUntil(F predicate) : _predicate(predicate) {}
    bool await_ready() const { return static_cast<bool>(_predicate()); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::WaitCondition(h, &Test, this, true);
    }
    void await_resume() const noexcept {}

private:
    static bool Test(const void* self) { return static_cast<bool>(static_cast<const WaitUntil*>(self)->_predicate()); }
    F _predicate;
};

/// co_await WaitWhile(predicate): the converse of WaitUntil.
template <class F>
class WaitWhile {
public:
    static_assert(std::is_trivially_destructible_v<F>, "capture by reference or trivially destructible values");
    explicit WaitWhile(F predicate) : _predicate(predicate) {}
    bool await_ready() const { return !static_cast<bool>(_predicate()); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::WaitCondition(h, &Test, this, false);
    }
    void await_resume() const noexcept {}

private:
    static bool Test(const void* self) { return static_cast<bool>(static_cast<const WaitWhile*>(self)->_predicate()); }
    F _predicate;
};

}  // namespace host
