// Timed routines: C++20 coroutines owned by a component, resumed by the world at step 7 of a frame.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace hero_city {

class Component;

/// Identifies one running routine of a component; 0 = none (a routine that was refused).
struct RoutineId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

/// The return type of a routine. Write routines as member functions with by-value parameters
/// (captures and references dangle after the first wait) and hand the result to
/// `Component::start_routine`, which runs it at once up to its first wait.
class Routine {
public:
    struct promise_type {
        Component* owner = nullptr;
        RoutineId id;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        /// Frames come from size-class pools, so starting routines in steady play allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the frame over; the Routine no longer owns it.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

enum class WaitKind : std::uint8_t { NextFrame, GameSeconds, RealSeconds };

/// What a routine awaits. Trivially destructible; use `co_await` as a plain statement.
struct WaitFor {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled; stands still at time scale 0). 0 or less waits one frame.
inline WaitFor wait_seconds(double seconds) { return WaitFor{WaitKind::GameSeconds, seconds}; }
/// Waits `seconds` of real time, whatever the time scale.
inline WaitFor wait_real_seconds(double seconds) { return WaitFor{WaitKind::RealSeconds, seconds}; }
/// Waits until step 7 of the next frame.
inline WaitFor next_frame() { return WaitFor{WaitKind::NextFrame, 0.0}; }

}  // namespace hero_city
