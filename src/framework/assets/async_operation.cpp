#include "framework/assets/async_operation.h"

#include <algorithm>

namespace Tessark {

void AAsyncOperation::Abort(Action aborted) {
    if (_isDone || _wasAborted) {
        return;
    }
    _aborted = std::move(aborted);
    _wasAborted = true;
    OnAbort();
}

void AAsyncOperation::TickUpdate() {
    if (!_isDone) {
        OnUpdate();
    }
}

void AAsyncOperation::Shutdown() {
    _aborted = nullptr;
}

void AAsyncOperator::TickUpdate() {
    // A completion may add operations, or shut this operator down.
    for (size_t count = _operations.size(); count > 0; count = std::min(count - 1, _operations.size())) {
        const Ref<AAsyncOperation> operation = _operations[count - 1];
        operation->TickUpdate();
        if (!operation->IsDone()) {
            continue;
        }
        std::erase(_operations, operation);
        // One caller's failure must not leave the operation half finished, or hold up everybody else's.
        Guarded([&] { OnOperationFinished(operation); }, operation->GetType().Name());
        if (operation->WasAborted()) {
            operation->Aborted()();
        }
        operation->Shutdown();
    }
}

void AAsyncOperator::Shutdown() {
    // One that its requester has aborted is only stopping: nobody waits for it any more. The others are
    // work that somebody still counts on.
    const auto waitedFor = std::ranges::count_if(
        _operations, [](const Ref<AAsyncOperation>& operation) { return !operation->WasAborted(); });
    if (waitedFor > 0) {
        LogWarning("Shutting down while {0} operation(s) active. These operations will not finish.",
                   waitedFor);
    }
    for (const Ref<AAsyncOperation>& operation : std::exchange(_operations, {})) {
        operation->Shutdown();
    }
}

}  // namespace Tessark
