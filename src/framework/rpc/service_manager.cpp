/*
 * Queued RPCs run one at a time: a tick starts at most one, and only after the running one has
 * finished. When one reports failure, everything still waiting behind it is failed unsent;
 * parallel RPCs bypass all of this. Pushed messages are handled in envelope order, followed by a
 * single dispatch that the batch is done.
 */
#include "framework/rpc/service_manager.h"

#include "engine/di/container.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/rpc/service_client.h"

namespace Tessark {

void ServiceManager::Initialize() {
    for (const Ref<AServiceClient>& service : Scope().ResolveAll<AServiceClient>()) {
        service->Initialize();
        _services.push_back(service);
    }
    _dispatchSystem->Register(this);
}

void ServiceManager::Shutdown() {
    _dispatchSystem->Unregister(this);
    for (const Ref<AServiceClient>& service : std::exchange(_services, {})) {
        service->Shutdown();
    }
    _pendingRpcHandles.clear();
    _currentRpcHandle = nullptr;
}

void ServiceManager::TickUpdate() {
    if (_currentRpcHandle && !_currentRpcHandle->Finished) {
        return;
    }
    _currentRpcHandle = nullptr;
    if (_pendingRpcHandles.empty()) {
        return;
    }
    _currentRpcHandle = std::move(_pendingRpcHandles.front());
    _pendingRpcHandles.pop_front();
    Start(_currentRpcHandle);
}

void ServiceManager::Start(const std::shared_ptr<SerialRpcHandle>& handle) {
    // An empty function could never report back, so its handle is finished at once to let the
    // queue move on.
    if (!handle->RpcFunc) {
        handle->Finished = true;
        return;
    }
    // Sharing the handle keeps it alive for a late reply, even after Shutdown has dropped
    // `_currentRpcHandle`.
    const auto finished = [this, handle](bool success) {
        handle->Finished = true;
        if (!success) {
            FailPendingRpcs();
        }
    };
    handle->RpcFunc.CallOnce({Weak{this}, finished}, false);
}

void ServiceManager::FailPendingRpcs() {
    // The queue is swapped out first: with three waiting, those three fail, while an RPC that one
    // of their callbacks queues lands in the new queue.
    for (const std::shared_ptr<SerialRpcHandle>& handle : std::exchange(_pendingRpcHandles, {})) {
        handle->RpcFunc(nullptr, true);
    }
}

void ServiceManager::QueueRpc(SerialRpc rpc, bool allowParallel) {
    if (allowParallel) {
        // No `finished` is passed, so a failure here leaves the queued RPCs alone.
        rpc(nullptr, false);
        return;
    }
    _pendingRpcHandles.push_back(std::make_shared<SerialRpcHandle>(SerialRpcHandle{std::move(rpc)}));
}

void ServiceManager::ProcessDynamicMessages(const Serverproto::ResponseEnvelope& envelope) {
    if (envelope.dynamic_messages().empty()) {
        return;
    }
    for (const Serverproto::DynamicMessage& message : envelope.dynamic_messages()) {
        HandleDynamicMessage(message);
    }
    _dispatchSystem->Dispatch(DFinishedProcessingDynamicMessages{});
}

void ServiceManager::HandleDispatchAction(DExpireRpcCacheAction action) {
    for (const Ref<AServiceClient>& service : _services) {
        service->ExpireResponseCache(action.RpcName);
    }
}

void ServiceManager::ClearAllCaches() {
    for (const Ref<AServiceClient>& service : _services) {
        service->ClearCaches();
    }
}

}  // namespace Tessark
