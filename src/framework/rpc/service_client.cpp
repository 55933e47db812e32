#include "framework/rpc/service_client.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/rpc/service_manager.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/procrastinator.h"

namespace Tessark {

using Serverproto::ResponseEnvelope;

namespace {

/// The code of a call that was never sent, because the one before it lost its connection or its reply. It
/// got no reply, as the calls that were waiting on the lost socket, and never the code of a success.
constexpr int64_t AUTO_FAIL_CODE = InternalServiceError::ParseException;

AnyMessage ParseAs(const google::protobuf::Message& type, std::string_view bytes) {
    const auto arena = Engine::Detail::ArenaHandle::Create();
    const AnyMessage message = type.New(arena.Get());
    return Engine::Detail::ParseInto(*message, bytes) ? message : nullptr;
}

/// The queue moves on even when a callback of the call throws. It hears first, so that a failure fails only
/// the calls that were waiting behind this one, and not those that its callbacks make, such as a fresh look.
template <class Delivery>
void Complete(const Callback<void(bool)>& finished, bool success, Delivery deliver) {
    finished(success);
    Guarded(deliver, "RPC callback");
}

}  // namespace

void AServiceClient::Shutdown() {
    ClearCaches();
}

IGameServiceTransport& AServiceClient::GetTransportForRpc(std::string_view) {
    return *_transport;
}

void AServiceClient::Queue(PendingCall* call, std::string_view rpcName, google::protobuf::Message& request,
                           bool allowParallel) {
    const SharedCall shared(call);
    call->rpcName = rpcName;
    call->request = &request;
    const auto start = [this, shared](const Finished& finished, bool autoFail) {
        Start(shared, finished, autoFail);
    };
    _gameServiceManager->QueueRpc({this, start}, allowParallel);
}

void AServiceClient::Start(const SharedCall& call, const Finished& finished, bool autoFail) {
    if (autoFail) {
        const auto fail = [this, call, finished] {
            Complete(finished, false, [&] { Fail(*call, call->silence(), AUTO_FAIL_CODE, nullptr); });
        };
        _procrastinator->Delay({this, fail});
        return;
    }
    if (const AnyMessage cached = FindCached(call->rpcName, call->request.Get(), call->ResponseType())) {
        const auto deliver = [this, call, cached, finished] {
            Complete(finished, true, [&] { DeliverCached(*call, *cached); });
        };
        _procrastinator->Delay({this, deliver});
        return;
    }
    InternalCall(call, finished);
}

void AServiceClient::DeliverCached(const PendingCall& call, google::protobuf::Message& response) {
    const bool silent = call.silence();
    if (!TakeIn(call, response, true)) {
        Fail(call, silent, InternalServiceError::ParseException, nullptr);
        return;
    }
    Succeed(call, response, silent);
}

void AServiceClient::InternalCall(const SharedCall& call, const Finished& gameServiceManagerNotifyComplete) {
    const auto envelope = NewMessage<Serverproto::RequestEnvelope>();
    envelope->set_payload(Engine::WireBytes(*call->request));
    envelope->set_auth_token(_transport->AuthToken());
    envelope->set_client_version(GetClientVersion());
    envelope->set_gamedata_version(GetGamedataVersion());
    envelope->set_rpc_name(std::string(call->rpcName));

    const Finished& finished = gameServiceManagerNotifyComplete;
    const auto replied = [this, call, finished](const Message<ResponseEnvelope>& reply) {
        Complete(finished, true, [&] { HandleReply(*call, *reply); });
    };
    const auto failed = [this, call, finished](int64_t errorCode, const Message<ResponseEnvelope>& reply) {
        Complete(finished, false, [&] { Fail(*call, call->silence(), errorCode, reply.Get()); });
    };
    GetTransportForRpc(call->rpcName)
        .Call(envelope, {this, replied}, {this, failed}, GetRpcTimeoutOverride(call->rpcName));
}

void AServiceClient::HandleReply(const PendingCall& call, const ResponseEnvelope& envelope) {
    const bool silent = call.silence();
    switch (envelope.response_code()) {
        case Serverproto::OK:
            HandlePayload(call, envelope, silent);
            break;
        case Serverproto::InvalidClientVersion:
            // The server takes no call of this version any more, wherever it was made: the player is asked to
            // update, as at the start, over whatever stands. The caller still hears of its failure, so that
            // what it began ends.
            _dispatchSystem->Dispatch(DFatalAction{.Reason = DFatalAction::ReasonType::InvalidClientVersion,
                                                   .ReasonDetail = std::string(call.rpcName),
                                                   .ErrorCode = Serverproto::InvalidClientVersion});
            Fail(call, silent, InternalServiceError::InvalidClientVersion, &envelope);
            break;
        case Serverproto::InvalidAuthToken:
            _dispatchSystem->Dispatch(DFatalAction{DFatalAction::ReasonType::InvalidAuthToken});
            if (!silent) {
                call.done();
            }
            break;
        default:
            Fail(call, silent, InternalServiceError::ServerError, &envelope);
    }
}

void AServiceClient::HandlePayload(const PendingCall& call, const ResponseEnvelope& envelope, bool silent) {
    const AnyMessage response = ParseAs(call.ResponseType(), envelope.payload());
    if (!response) {
        LogError("The reply to {0} is no valid {1}", call.rpcName, call.ResponseType().GetTypeName());
        Fail(call, silent, InternalServiceError::ParseException, &envelope);
        return;
    }
    if (envelope.has_cache_settings()) {
        CacheResponse(call.rpcName, call.request, response, envelope.cache_settings());
    }
    const bool isTakenIn = TakeIn(call, *response, false);
    // What the server pushed along is its news all the same, whether or not the reply itself could be taken
    // in.
    Guarded([&] { _gameServiceManager->ProcessDynamicMessages(envelope); }, "Pushed messages");
    if (!isTakenIn) {
        Fail(call, silent, InternalServiceError::ParseException, &envelope);
        return;
    }
    Succeed(call, *response, silent);
}

bool AServiceClient::TakeIn(const PendingCall& call, google::protobuf::Message& response, bool isCached) {
    if (Guarded([&] { call.ServiceSuccess(response, isCached); }, "Reply hook")) {
        return true;
    }
    // Only a part of the reply may have reached the client. The caller hears of it as of a reply that could
    // not be read, so that its screen looks again instead of waiting under its scrim for a success that never
    // comes; and the reply is not served again from the cache to fail the same way.
    ExpireResponseCache(call.rpcName);
    return false;
}

void AServiceClient::Succeed(const PendingCall& call, google::protobuf::Message& response, bool silent) {
    if (silent) {
        return;
    }
    // `done` ends what the call began, such as a scrim, even when `success` stumbled on the way.
    Guarded([&] { call.Success(response); }, "RPC success callback");
    call.done();
}

void AServiceClient::Fail(const PendingCall& call, bool silent, int64_t errorCode,
                          const ResponseEnvelope* envelope) {
    if (silent) {
        HandleFailure(nullptr, errorCode, envelope);
        return;
    }
    HandleFailure(call.failure, errorCode, envelope);
    call.done();
}

int64_t AServiceClient::FailureCode(int64_t errorCode, const ResponseEnvelope* responseEnvelope) {
    const bool isServers =
        responseEnvelope != nullptr && responseEnvelope->response_code() != Serverproto::OK;
    return isServers ? responseEnvelope->response_code() : errorCode;
}

void AServiceClient::HandleFailure(const Callback<void(int64_t)>& callback, int64_t errorCode,
                                   const ResponseEnvelope* responseEnvelope) {
    if (responseEnvelope == nullptr) {
        LogWarning("RPC Failure, code: {0}, no envelope", errorCode);
    } else {
        LogWarning("RPC Failure, code: {0}:{1}, msg: {2}", errorCode, responseEnvelope->response_code(),
                   responseEnvelope->error_message());
    }
    // A reply that the server gave as a success fails here only for the client's own reason, such as a
    // payload that cannot be read: a failure must never be reported with the code of a success. A callback
    // that throws keeps neither the failure's report nor the call's `done` from following it.
    Guarded([&] { callback(FailureCode(errorCode, responseEnvelope)); }, "RPC failure callback");
}

AnyMessage AServiceClient::FindCached(std::string_view rpcName, const google::protobuf::Message* request,
                                      const google::protobuf::Message& responseType) {
    const auto cache = _responseCaches.find(rpcName);
    if (cache == _responseCaches.end() || request == nullptr) {
        return nullptr;
    }
    for (const DCachedResponse& entry : cache->second) {
        if (entry.IsExpired() || !entry.Request() || !Serverproto::Equals(*entry.Request(), *request)) {
            continue;
        }
        const std::string storedType = entry.Response() ? entry.Response()->GetTypeName() : "null";
        if (storedType == responseType.GetTypeName()) {
            return entry.Response();
        }
        LogError("Cached response for rpc {0} was not of expected type {1}. Instead was of type {2}.",
                 rpcName, responseType.GetTypeName(), storedType);
    }
    return nullptr;
}

void AServiceClient::CacheResponse(std::string_view rpcName, const AnyMessage& request,
                                   const AnyMessage& response,
                                   const Serverproto::CacheSettings& cacheSettings) {
    const auto numToKeep = static_cast<int32_t>(cacheSettings.num_to_keep());
    if (numToKeep < 1) {
        CleanResponseCache(rpcName, 0);
        return;
    }
    CleanResponseCache(rpcName, numToKeep - 1);
    _responseCaches[std::string(rpcName)].emplace_back(cacheSettings.expire_timestamp(), request, response);
}

void AServiceClient::CleanResponseCache(std::string_view rpcName, int numToKeep) {
    const auto cache = _responseCaches.find(rpcName);
    if (cache == _responseCaches.end()) {
        return;
    }
    std::vector<DCachedResponse>& entries = cache->second;
    std::erase_if(entries, [](const DCachedResponse& entry) { return entry.IsExpired(); });
    if (std::ssize(entries) > numToKeep) {
        entries.erase(entries.begin(), entries.end() - numToKeep);
    }
}

void AServiceClient::ExpireResponseCache(std::string_view rpcName) {
    CleanResponseCache(rpcName, 0);
}

void AServiceClient::ClearCaches() {
    _responseCaches.clear();
}

}  // namespace Tessark
