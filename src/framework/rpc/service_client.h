#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/di/inject.h"
#include "framework/logging/log.h"
#include "framework/rpc/cached_response.h"
#include "framework/rpc/rpc_callbacks.h"
#include "proto/serverproto.h"

namespace Tessark {

class DispatchSystem;
class IGameServiceTransport;
class IServiceManager;
class Procrastinator;

/// The base of the client of one server-side service: it queues, sends, caches and completes calls. For a
/// reply, the service's hook runs first, then the messages pushed with it, then the caller's callbacks.
class AServiceClient : public Object, public Loggable<LogCategory::Service> {
public:
    virtual void Initialize() {}
    virtual void Shutdown();

    void ExpireResponseCache(std::string_view rpcName);
    void ClearCaches();

protected:
    /// `rpcName` is a literal. `serviceSuccess` is this client's hook, which runs for a silenced call too.
    template <class Client, class TRequest, class TResponse>
    void Call(std::string_view rpcName, const Message<TRequest>& request,
              void (Client::*serviceSuccess)(const Message<TResponse>&, bool isCached),
              RpcCallbacks<TResponse> callbacks, bool allowParallel) {
        google::protobuf::Message& sent = *request;
        Queue(new TypedCall<Client, TResponse>(static_cast<Client*>(this), serviceSuccess,
                                               std::move(callbacks)),
              rpcName, sent, allowParallel);
    }

    /// Null when no reply that is still good answers a request of equal value.
    template <class TResponse>
    Message<TResponse> TryGetCachedResponse(std::string_view rpcName,
                                            const google::protobuf::Message* request) {
        return static_cast<TResponse*>(FindCached(rpcName, request, TResponse::default_instance()).Get());
    }

    AnyMessage FindCached(std::string_view rpcName, const google::protobuf::Message* request,
                          const google::protobuf::Message& responseType);
    void CacheResponse(std::string_view rpcName, const AnyMessage& request, const AnyMessage& response,
                       const Serverproto::CacheSettings& cacheSettings);

    virtual IGameServiceTransport& GetTransportForRpc(std::string_view rpcName);
    virtual std::string GetClientVersion() { return {}; }
    virtual std::string GetGamedataVersion() { return {}; }
    /// In seconds; 0 leaves it to the transport.
    virtual uint32_t GetRpcTimeoutOverride(std::string_view rpcName) { return 0; }
    /// Logs a failure and reports it with `FailureCode`.
    /// The code that a failure is reported with: the server's, unless the server answered with success and
    /// the failure is the client's own, such as a payload that cannot be read.
    static int64_t FailureCode(int64_t errorCode, const Serverproto::ResponseEnvelope* responseEnvelope);

    virtual void HandleFailure(const Callback<void(int64_t)>& callback, int64_t errorCode,
                               const Serverproto::ResponseEnvelope* responseEnvelope);

    Inject<DispatchSystem> _dispatchSystem{this};

private:
    using Finished = Callback<void(bool success)>;

    /// One call from `Call` to its completion, free of its message types.
    struct PendingCall {
        virtual ~PendingCall() = default;
        virtual const google::protobuf::Message& ResponseType() const = 0;
        virtual void ServiceSuccess(google::protobuf::Message& response, bool isCached) const = 0;
        virtual void Success(google::protobuf::Message& response) const = 0;

        std::string_view rpcName;
        AnyMessage request;
        Callback<void(int64_t)> failure;
        Action done;
        Predicate silence;
    };

    template <class Client, class TResponse>
    struct TypedCall final : PendingCall {
        using Hook = void (Client::*)(const Message<TResponse>&, bool);

        TypedCall(Client* client, Hook hook, RpcCallbacks<TResponse>&& callbacks)
            : client(client), hook(hook), success(std::move(callbacks.success)) {
            failure = std::move(callbacks.failure);
            done = std::move(callbacks.done);
            silence = std::move(callbacks.silence);
        }

        const google::protobuf::Message& ResponseType() const override {
            return TResponse::default_instance();
        }

        void ServiceSuccess(google::protobuf::Message& response, bool isCached) const override {
            (client->*hook)(static_cast<TResponse*>(&response), isCached);
        }

        void Success(google::protobuf::Message& response) const override {
            success(static_cast<TResponse*>(&response));
        }

        Client* client;
        Hook hook;
        Callback<void(const Message<TResponse>&)> success;
    };

    using SharedCall = std::shared_ptr<const PendingCall>;

    /// Takes `call` over.
    void Queue(PendingCall* call, std::string_view rpcName, google::protobuf::Message& request,
               bool allowParallel);
    void Start(const SharedCall& call, const Finished& finished, bool autoFail);
    void DeliverCached(const PendingCall& call, google::protobuf::Message& response);
    void InternalCall(const SharedCall& call, const Finished& gameServiceManagerNotifyComplete);
    void HandleReply(const PendingCall& call, const Serverproto::ResponseEnvelope& envelope);
    void HandlePayload(const PendingCall& call, const Serverproto::ResponseEnvelope& envelope, bool silent);
    /// Runs the service's hook, and tells whether it took the reply in whole.
    bool TakeIn(const PendingCall& call, google::protobuf::Message& response, bool isCached);
    void Succeed(const PendingCall& call, google::protobuf::Message& response, bool silent);
    void Fail(const PendingCall& call, bool silent, int64_t errorCode,
              const Serverproto::ResponseEnvelope* envelope);

    void CleanResponseCache(std::string_view rpcName, int numToKeep);

    Inject<Procrastinator> _procrastinator{this};
    Inject<IServiceManager> _gameServiceManager{this};
    Inject<IGameServiceTransport> _transport{this};

    /// By RPC name, oldest first.
    std::map<std::string, std::vector<DCachedResponse>, std::less<>> _responseCaches;
};

}  // namespace Tessark
