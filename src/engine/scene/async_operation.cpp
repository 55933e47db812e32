/*
 * Ends an operation by running its work in a task on the main thread, once any delay has passed.
 * Each posted task holds a `Ref`, so the operation lives until it finishes even if the caller
 * drops it.
 */
#include "engine/scene/async_operation.h"

#include "engine/assets/content_error.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/time.h"

namespace Engine {

Ref<AsyncOperation> AsyncOperation::Start(Callback<Ref<Object>()> work) {
    Ref<AsyncOperation> operation = New<AsyncOperation>();
    MainThread::Post([operation, work = std::move(work)] { operation->Finish(work); });
    return operation;
}

Ref<AsyncOperation> AsyncOperation::StartAfter(double delayS, Callback<Ref<Object>()> work) {
    Ref<AsyncOperation> operation = New<AsyncOperation>();
    FinishWhenDue(operation, DueS(delayS), std::move(work));
    return operation;
}

double AsyncOperation::DueS(double delayS) {
    return Time::RealtimeS() + delayS;
}

void AsyncOperation::Arrive(AsyncOperation* operation, double dueS, Callback<Ref<Object>()> work) {
    if (Time::RealtimeS() < dueS) {
        FinishWhenDue(operation, dueS, std::move(work));
        return;
    }
    operation->Finish(work);
}

void AsyncOperation::FinishWhenDue(Ref<AsyncOperation> operation, double dueS, Callback<Ref<Object>()> work) {
    // A task that runs too early posts itself again: due at 10.5 s, it passes itself on at 10.4
    // and finishes at 10.6.
    MainThread::Post([operation = std::move(operation), dueS, work = std::move(work)]() mutable {
        if (Time::RealtimeS() < dueS) {
            FinishWhenDue(std::move(operation), dueS, std::move(work));
            return;
        }
        operation->Finish(work);
    });
}

void AsyncOperation::Finish(const Callback<Ref<Object>()>& work) {
    Guarded([&] {
        try {
            _result = work();
        } catch (const ContentError& error) {
            // Damaged content fails its load, and is no fault of the app's own.
            LogError(error.what());
        }
    });
    // Set before the listeners run, so that they find the operation done. `Completed` is emptied
    // before the call, so a listener added from here on is not called.
    _isDone = true;
    std::exchange(Completed, {})();
}

}  // namespace Engine
