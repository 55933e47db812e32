#include "engine/scene/routine.h"

#include "engine/scene/routine_scheduler.h"
#include "engine/scene/time.h"

namespace Engine {

using Promise = Routine::promise_type;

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
