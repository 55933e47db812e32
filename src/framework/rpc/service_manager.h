#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/di/inject.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/rpc/service_actions.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Tessark {

class AServiceClient;
class DispatchSystem;

/// One queued RPC. It starts, or with `autoFail` fails unsent, and later tells whether it got a reply.
using SerialRpc = Callback<void(Callback<void(bool success)> finished, bool autoFail)>;

/// What service clients and transports need of the service manager.
class IServiceManager {
public:
    virtual ~IServiceManager() = default;

    virtual void ProcessDynamicMessages(const Serverproto::ResponseEnvelope& envelope) = 0;
    /// With `allowParallel` the RPC starts at once, and neither waits for the queue nor holds it up.
    virtual void QueueRpc(SerialRpc rpc, bool allowParallel) = 0;
};

/// Runs RPCs one after another, and hands out the messages that the server pushes. It starts and stops every
/// service client that is bound `.AlsoAs<AServiceClient>()`.
class ServiceManager : public Object,
                       public IServiceManager,
                       public Handles<DExpireRpcCacheAction>,
                       public Loggable<LogCategory::Service> {
public:
    void Initialize();
    /// Drops the waiting calls; their callbacks never run.
    void Shutdown();
    void TickUpdate();

    void ProcessDynamicMessages(const Serverproto::ResponseEnvelope& envelope) override;
    void QueueRpc(SerialRpc rpc, bool allowParallel) override;
    void HandleDispatchAction(DExpireRpcCacheAction action) override;

protected:
    virtual void HandleDynamicMessage(const Serverproto::DynamicMessage& message) {}
    void ClearAllCaches();

    Inject<DispatchSystem> _dispatchSystem{this};

private:
    struct SerialRpcHandle {
        SerialRpc RpcFunc;
        bool Finished = false;
    };

    void Start(const std::shared_ptr<SerialRpcHandle>& handle);
    void FailPendingRpcs();

    std::vector<Ref<AServiceClient>> _services;
    std::deque<std::shared_ptr<SerialRpcHandle>> _pendingRpcHandles;
    std::shared_ptr<SerialRpcHandle> _currentRpcHandle;
};

}  // namespace Tessark
