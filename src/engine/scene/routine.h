#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

/// What a routine can `co_await`, besides another routine. Every wait lasts at least until the next frame,
/// except `EndOfFrame` and an `Until` that already holds.
namespace Wait {
struct NextFrame {};
/// After layout and drawing.
struct EndOfFrame {};
/// Of scaled time.
struct Seconds {
    float Duration;
};
struct RealSeconds {
    float Duration;
};
struct Until {
    std::function<bool()> Condition;
};
}  // namespace Wait

/// Work that is spread over frames. Write it as a member function that takes its arguments by value, and
/// hand it to `Component::StartRoutine`:
///
///     Routine Banner::HideAfter(float seconds) {
///         co_await Wait::Seconds{seconds};
///         GetSceneObject()->SetActive(false);
///     }
class [[nodiscard]] Routine {
public:
    class promise_type;

    Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    /// Runs on if the wait is over, and says whether the routine has ended. Throws what the routine threw.
    bool Advance(bool isEndOfFrame);

private:
    explicit Routine(std::coroutine_handle<promise_type> coroutine) : _coroutine(coroutine) {}

    std::coroutine_handle<promise_type> _coroutine;
};

class Routine::promise_type {
public:
    struct Pause : std::suspend_always {
        bool await_ready() const noexcept { return IsOver; }
        bool IsOver = false;
    };

    /// Frames come from a pool of their own, so that routines that start again and again allocate nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { _error = std::current_exception(); }

    Pause await_transform(Wait::NextFrame);
    Pause await_transform(Wait::EndOfFrame);
    Pause await_transform(Wait::Seconds wait);
    Pause await_transform(Wait::RealSeconds wait);
    Pause await_transform(Wait::Until wait);
    Pause await_transform(Routine inner);

private:
    friend class Routine;

    enum class Waiting : std::uint8_t { Nothing, Frame, EndOfFrame, Seconds, RealSeconds, Condition, Inner };

    Pause Begin(Waiting waiting);
    bool IsWaitOver(bool isEndOfFrame);

    Waiting _waiting = Waiting::Nothing;
    std::int64_t _frame = 0;
    float _remainingS = 0.0f;
    std::function<bool()> _condition;
    std::unique_ptr<Routine> _inner;
    std::exception_ptr _error;
};

/// Names a started routine. An empty handle, or one whose routine has ended, is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    void Stop();

private:
    friend class RoutineScheduler;

    explicit RoutineHandle(std::uint64_t id) : _id(id) {}

    std::uint64_t _id = 0;
};

}  // namespace Engine
