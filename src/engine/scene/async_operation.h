#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/scene/loader_thread.h"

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

    /// Runs `read` on the loader thread, where it may wait for the disk, and then `make` with what it gave on
    /// the main thread, on the first frame once `delayS` of unscaled time have passed since the start; what
    /// `make` returns is the result. What either throws is handled as `Start`'s work, so that the operation
    /// ends however the read went.
    template <class Read>
    static Ref<AsyncOperation> StartOnLoader(std::function<Read()> read, Callback<Ref<Object>(Read)> make,
                                             double delayS = 0) {
        struct Outcome {
            std::optional<Read> value;
            std::exception_ptr error;
        };
        Ref<AsyncOperation> operation = New<AsyncOperation>();
        const double dueS = DueS(delayS);
        AsyncOperation* self = operation.Get();
        const auto readOnce = [read = std::move(read)] {
            Outcome outcome;
            try {
                outcome.value.emplace(read());
            } catch (...) {
                outcome.error = std::current_exception();
            }
            return outcome;
        };
        LoaderThread::Run<Outcome>(readOnce, {operation, [self, make, dueS](Outcome outcome) {
                                                  auto read = std::make_shared<Outcome>(std::move(outcome));
                                                  Arrive(self, dueS,
                                                         {Unowned, [make, read] {
                                                              if (read->error) {
                                                                  std::rethrow_exception(read->error);
                                                              }
                                                              return make(std::move(*read->value));
                                                          }});
                                              }});
        return operation;
    }

    bool IsDone() const { return _isDone; }

    /// Null until done, after a failure, and when the result is no `T`.
    template <class T = Object>
    Ref<T> Result() const {
        return Cast<T>(_result);
    }

    Event<> Completed;

private:
    static double DueS(double delayS);
    /// Finishes now if it is due, or else on the first frame that it is.
    static void Arrive(AsyncOperation* operation, double dueS, Callback<Ref<Object>()> work);
    static void FinishWhenDue(Ref<AsyncOperation> operation, double dueS, Callback<Ref<Object>()> work);
    void Finish(const Callback<Ref<Object>()>& work);

    bool _isDone = false;
    Ref<Object> _result;
};

}  // namespace Engine
