#include "engine/scene/routine.h"

#include <sanitizer/asan_interface.h>

#include "engine/scene/routine_scheduler.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

/// Freed frames by size, in steps of `GRAIN` bytes, for the thread that freed them. Every pooled block of a
/// step has the step's full size, so any thread may take it.
class FramePool {
public:
    static void* Take(std::size_t size) {
        const std::size_t step = StepOf(size);
        if (step >= STEPS || s_isClosed) {
            return ::operator new(size);
        }
        if (Free* block = s_free[step]) {
            ASAN_UNPOISON_MEMORY_REGION(block, BytesOf(step));
            s_free[step] = block->Next;
            return block;
        }
        return ::operator new(BytesOf(step));
    }

    static void Give(void* frame, std::size_t size) {
        const std::size_t step = StepOf(size);
        if (step >= STEPS || s_isClosed) {
            ::operator delete(frame);
            return;
        }
        auto* block = static_cast<Free*>(frame);
        block->Next = s_free[step];
        s_free[step] = block;
        // A routine that runs on after its frame was freed is caught as with any other freed memory.
        ASAN_POISON_MEMORY_REGION(block, BytesOf(step));
    }

    /// Hands the blocks back when the thread ends.
    ~FramePool() {
        s_isClosed = true;
        for (Free*& list : s_free) {
            while (Free* block = list) {
                ASAN_UNPOISON_MEMORY_REGION(block, sizeof(Free));
                list = block->Next;
                ::operator delete(block);
            }
        }
    }

    /// Makes sure that the pool of this thread is emptied when it ends.
    static void Open() { [[maybe_unused]] static thread_local FramePool closer; }

private:
    struct Free {
        Free* Next;
    };

    static constexpr std::size_t GRAIN = 64;
    static constexpr std::size_t STEPS = 16;

    static std::size_t StepOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / GRAIN; }
    static std::size_t BytesOf(std::size_t step) { return (step + 1) * GRAIN; }

    // Plain values, which outlive the closer, so that a frame freed after the thread's end goes straight
    // back to the heap.
    static inline thread_local Free* s_free[STEPS] = {};
    static inline thread_local bool s_isClosed = false;
};

}  // namespace

using Promise = Routine::promise_type;

void* Promise::operator new(std::size_t size) {
    FramePool::Open();
    return FramePool::Take(size);
}

void Promise::operator delete(void* frame, std::size_t size) noexcept {
    FramePool::Give(frame, size);
}

Routine::~Routine() {
    if (_coroutine) {
        _coroutine.destroy();
    }
}

bool Routine::Advance(bool isEndOfFrame) {
    Promise& promise = _coroutine.promise();
    if (!promise.IsWaitOver(isEndOfFrame)) {
        return false;
    }
    _coroutine.resume();
    if (promise._error) {
        std::rethrow_exception(promise._error);
    }
    return _coroutine.done();
}

Routine Promise::get_return_object() {
    return Routine(std::coroutine_handle<Promise>::from_promise(*this));
}

Promise::Pause Promise::await_transform(Wait::NextFrame) {
    return Begin(Waiting::Frame);
}

Promise::Pause Promise::await_transform(Wait::EndOfFrame) {
    return Begin(Waiting::EndOfFrame);
}

Promise::Pause Promise::await_transform(Wait::Seconds wait) {
    _remainingS = wait.Duration;
    return Begin(Waiting::Seconds);
}

Promise::Pause Promise::await_transform(Wait::RealSeconds wait) {
    _remainingS = wait.Duration;
    return Begin(Waiting::RealSeconds);
}

Promise::Pause Promise::await_transform(Wait::Until wait) {
    _condition = std::move(wait.Condition);
    return _condition() ? Pause{.IsOver = true} : Begin(Waiting::Condition);
}

Promise::Pause Promise::await_transform(Routine inner) {
    _inner = std::make_unique<Routine>(std::move(inner));
    return _inner->Advance(false) ? Pause{.IsOver = true} : Begin(Waiting::Inner);
}

Promise::Pause Promise::Begin(Waiting waiting) {
    _waiting = waiting;
    _frame = Time::FrameCount();
    return {};
}

bool Promise::IsWaitOver(bool isEndOfFrame) {
    const bool isLaterFrame = !isEndOfFrame && Time::FrameCount() > _frame;
    switch (_waiting) {
        case Waiting::Nothing:
            return true;
        case Waiting::Frame:
            return isLaterFrame;
        case Waiting::EndOfFrame:
            return isEndOfFrame;
        case Waiting::Seconds:
            return isLaterFrame && (_remainingS -= Time::DeltaS()) <= 0.0f;
        case Waiting::RealSeconds:
            return isLaterFrame && (_remainingS -= Time::UnscaledDeltaS()) <= 0.0f;
        case Waiting::Condition:
            return isLaterFrame && _condition();
        case Waiting::Inner:
            return _inner->Advance(isEndOfFrame);
    }
    return true;
}

bool RoutineHandle::IsRunning() const {
    return RoutineScheduler::IsRunning(*this);
}

void RoutineHandle::Stop() {
    RoutineScheduler::Stop(*this);
}

}  // namespace Engine
