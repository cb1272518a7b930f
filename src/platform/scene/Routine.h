#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/scene/RoutineFramePool.h"

namespace engine {

using RoutineId = uint64_t;

// What a suspended frame routine waits for. The World's routine scheduler reads it after each
// resumption: the kind, and only the field that kind names (the others may hold an earlier wait's
// leftovers, so the common waits set their kind alone).
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, UnpausedRealSeconds, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0;                  // game or real time at which the wait ends
    std::function<bool()> condition;   // Kind::Until
    std::coroutine_handle<> child;     // Kind::Child: a nested routine that runs first
};

// A frame routine: a C++20 coroutine started on a component (Component::StartRoutine), written in
// the order things happen:
//
//     engine::Routine Barrel::Explode() {
//         co_await engine::WaitForRealSeconds{m_explodeTimer};
//         ...   // only touch what is still alive here
//     }
//
// It may wait with co_await on NextFrame, WaitForSeconds (game time), WaitForRealSeconds,
// WaitForUnpausedRealSeconds, WaitUntil, or another Routine (which runs to its end first). A Routine not handed to
// StartRoutine is destroyed unrun.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        bool started = false;  // set when the scheduler reads the first wait
        // Set by a WaitFor* awaitable: the absolute time the scheduler should compute. Negative
        // means "not yet resolved against the clock".
        double pendingSeconds = -1;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // The coroutine frames come from the current World's pool, not one heap block each.
        static void* operator new(std::size_t bytes) { return RoutineFramePool::AllocateFrame(bytes); }
        static void operator delete(void* frame) noexcept { RoutineFramePool::FreeFrame(frame); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine over; the caller owns and must destroy it.
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a Routine inside another one runs it as a nested step.
    bool await_ready() const noexcept { return !m_handle; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) {
        parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, {}, Release()};
    }
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

// co_await NextFrame{}: resume in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait.kind = RoutineWait::Kind::NextFrame;
    }
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds{t}: resume in the first frame whose game time is at least t seconds
// after the wait began. At time scale 0 it never ends.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait.kind = RoutineWait::Kind::GameSeconds;
        h.promise().pendingSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await WaitForRealSeconds{t}: as WaitForSeconds, in real time (unaffected by time scale).
struct WaitForRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait.kind = RoutineWait::Kind::RealSeconds;
        h.promise().pendingSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await WaitForUnpausedRealSeconds{t}: as WaitForRealSeconds, but the wait stands still while
// the World's clock is paused (Time::Paused): real time that belongs to the game, not to a menu.
struct WaitForUnpausedRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait.kind = RoutineWait::Kind::UnpausedRealSeconds;
        h.promise().pendingSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await WaitUntil{condition}: resume in the first routine phase in which condition() is true
// (checked from the next frame on).
//
// Write the condition as a lambda that captures only `this`, references, pointers or plain
// numbers, or pass a named lambda or std::function. g++ 12 destroys an aggregate temporary inside
// a co_await expression twice, so a temporary lambda that captures a string, a shared_ptr or a Ref
// by value would free its captures twice; the constructor refuses such a lambda when compiling.
// WaitUntil is not an aggregate itself for the same reason.
struct WaitUntil {
    template <class F>
    WaitUntil(F&& predicate) : condition(std::forward<F>(predicate)) {  // NOLINT: implicit on purpose
        using Plain = std::remove_cvref_t<F>;
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<Plain> ||
                          std::is_same_v<Plain, std::function<bool()>>,
                      "WaitUntil: capture only this, references, pointers or numbers in a temporary lambda, "
                      "or name the lambda first (g++ 12 destroys co_await temporaries twice)");
    }

    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0, std::move(condition), {}};
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
