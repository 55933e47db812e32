#include "framework/rpc/http_game_service_transport.h"

#include "framework/http/http_service.h"
#include "framework/rpc/internal_service_error.h"

namespace Tessark {

using Serverproto::ResponseEnvelope;

void AHttpGameServiceTransport::Initialize(Serverproto::AuthType authType, const std::string& authId,
                                           const std::string& timezone, Callback<void(bool)> completed) {
    const auto request = NewMessage<Serverproto::AuthRequest>();
    request->set_auth_type(authType);
    request->set_auth_id(authId);
    request->set_timezone(timezone);

    const auto accepted = [this, authType, completed](const Message<Serverproto::AuthResponse>& response) {
        _authToken = response->auth_token();
        _authType = authType;
        completed(true);
    };
    const auto refused = [this, completed](int64_t errorCode) {
        LogInfo("Auth fail, error code: {0}", errorCode);
        completed(false);
    };
    Auth(request, {.success = {this, accepted}, .failure = {this, refused}});
}

void AHttpGameServiceTransport::Call(const Message<Serverproto::RequestEnvelope>& requestEnvelope,
                                     Success success, Failure failure, uint32_t timeoutOverrideS) {
    const auto answered = [this, success, failure](const std::string& body) {
        HandleBody(body, success, failure);
    };
    const auto failed = [failure](int64_t errorCode, const std::optional<std::string>& body) {
        failure(errorCode, body ? ParseMessage<ResponseEnvelope>(*body) : nullptr);
    };
    // A call that the server answers too slowly ends at its time-out as over the socket, and waits behind the
    // network dialog as one that cannot connect does: a server that trickles its answer would hold it for
    // good.
    _httpService->Post(GetRpcUrl(requestEnvelope->rpc_name()), requestEnvelope->SerializeAsString(),
                       {this, answered}, {this, failed}, true, CallTimeout(timeoutOverrideS));
}

void AHttpGameServiceTransport::HandleBody(const std::string& body, const Success& success,
                                           const Failure& failure) {
    const auto envelope = ParseMessage<ResponseEnvelope>(body);
    if (!envelope) {
        LogError("A body of {0} bytes is no valid ResponseEnvelope", body.size());
        failure(InternalServiceError::ParseException, nullptr);
        return;
    }
    if (envelope->response_code() == Serverproto::InvalidAuthToken) {
        _authToken.clear();
        _authType = Serverproto::INVALID;
    }
    success(envelope);
}

}  // namespace Tessark
