#pragma once

#include <vector>

#include "framework/logging/log.h"

namespace Tessark {

/// The caller's view of work that takes several frames.
class IAsyncRequest {
public:
    virtual ~IAsyncRequest() = default;

    virtual bool IsDone() const = 0;
    /// Asks the work to stop; `aborted` runs once it has. Work that is done or already stopping ignores this.
    virtual void Abort(Action aborted = nullptr) = 0;
};

/// Work that advances when its owner's `AsyncOperator` ticks it.
class AAsyncOperation : public Object, public IAsyncRequest {
public:
    bool IsDone() const override { return _isDone; }
    bool WasError() const { return _wasError; }
    bool WasAborted() const { return _wasAborted; }
    const Action& Aborted() const { return _aborted; }

    void Abort(Action aborted = nullptr) override;
    void TickUpdate();
    /// Lets go of what the operation holds. Overrides call this one.
    virtual void Shutdown();

protected:
    virtual void OnUpdate() = 0;
    /// Starts stopping. The operation still ends by setting `_isDone`, now or in a later update.
    virtual void OnAbort() = 0;

    bool _isDone = false;
    bool _wasError = false;
    bool _wasAborted = false;

private:
    Action _aborted;
};

/// `AsyncOperator` without the class of its operations.
class AAsyncOperator : public Loggable<LogCategory::AsyncOperation> {
public:
    virtual ~AAsyncOperator() = default;

    int NumActiveOperations() const { return static_cast<int>(_operations.size()); }

    /// Ticks the operations and finishes those that are done, newest first.
    void TickUpdate();
    /// Drops the operations; none of their callbacks runs.
    void Shutdown();

protected:
    virtual void OnOperationFinished(const Ref<AAsyncOperation>& operation) = 0;

    std::vector<Ref<AAsyncOperation>> _operations;
};

/// The running operations of one kind, as a member of the service that starts them. `operationFinished` is
/// also called for an aborted one, before that one's own abort callback.
template <class T>
class AsyncOperator final : public AAsyncOperator {
public:
    explicit AsyncOperator(Callback<void(const Ref<T>&)> operationFinished)
        : _operationFinished(std::move(operationFinished)) {}

    void AddOperation(const Ref<T>& operation) { _operations.emplace_back(operation); }

    template <class Test>
    Ref<T> FindOperation(Test test) const {
        for (const Ref<AAsyncOperation>& operation : _operations) {
            if (test(*Cast<T>(operation))) {
                return Cast<T>(operation);
            }
        }
        return nullptr;
    }

private:
    void OnOperationFinished(const Ref<AAsyncOperation>& operation) override {
        _operationFinished(Cast<T>(operation));
    }

    Callback<void(const Ref<T>&)> _operationFinished;
};

}  // namespace Tessark
