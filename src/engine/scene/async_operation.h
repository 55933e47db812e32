#pragma once

#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Engine {

/// A load or unload that ends on a later frame. Poll `IsDone`, or listen to `Completed`.
class AsyncOperation final : public Object {
public:
    /// Runs `work` at the start of the next frame; what it returns is the result. If it throws, the error is
    /// logged and the operation ends with no result: damaged content (`ContentError`) as an error, anything
    /// else as an exception.
    static Ref<AsyncOperation> Start(Callback<Ref<Object>()> work);
    /// The same, on the first frame once `delayS` of unscaled time have passed.
    static Ref<AsyncOperation> StartAfter(double delayS, Callback<Ref<Object>()> work);

    bool IsDone() const { return _isDone; }

    /// Null until done, after a failure, and when the result is no `T`.
    template <class T = Object>
    Ref<T> Result() const {
        return Cast<T>(_result);
    }

    Event<> Completed;

private:
    static void FinishWhenDue(Ref<AsyncOperation> operation, double dueS, Callback<Ref<Object>()> work);
    void Finish(const Callback<Ref<Object>()>& work);

    bool _isDone = false;
    Ref<Object> _result;
};

}  // namespace Engine
