/*
 * A call passes through up to three queues: waiting to send, waiting for its response, and
 * completed. The socket's thread matches replies to waiting calls and raises flags, while the
 * calls' callbacks run from TickUpdate or Shutdown. A closed socket moves its unanswered calls to
 * the completed queue without a reply, and that is how a time-out ends as a failure. Unsent calls
 * stay queued across a reconnect. Initialize must come first, since without a socket TickUpdate
 * does nothing.
 */
#include "framework/rpc/websocket_game_service_transport.h"

#include "engine/core/clock.h"
#include "engine/device/application.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/rpc/service_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_roles.h"

namespace Tessark {
namespace {

constexpr int64_t NO_REPLY = InternalServiceError::ParseException;

// The waits are measured in the time that has passed, which a date set on the device, or set right by it,
// does not change: a wait measured on the date would end at once, failing every call on its way and closing
// the connection.
TimeSpan Now() {
    return Clock::Elapsed();
}

TimeSpan TimeSince(TimeSpan moment) {
    return Now() - moment;
}

int64_t NowTicks() {
    return Now().Ticks();
}

}  // namespace

void AWebsocketGameServiceTransport::Initialize(Serverproto::AuthType authType, const std::string& authToken,
                                                const std::string&, Callback<void(bool)> completed) {
    // The caller may have passed this transport's own token, which the shutdown clears.
    std::string token = authToken;
    Shutdown();
    _dispatch->Register(this);
    // Shutdown has just cleared this, so it is set after it; otherwise a first connection that
    // fails would not be retried.
    _allowReconnect = true;
    _lastCloseCode = CloseCode::NORMAL;
    OpenConnection(authType, std::move(token));
    completed(true);
}

void AWebsocketGameServiceTransport::Reconnect() {
    if (!_wsClient) {
        return;
    }
    if (_rpcsWaitingForResponse.IsEmpty()) {
        OpenConnection(_authType, _authToken);
        return;
    }
    // The replies on their way can only come over the socket that their requests left by: a new one now would
    // lose them, and their time-out would then drop the new socket too and fail every call behind them. So
    // the new socket waits for them, and so do the requests that follow.
    _reconnectWhenAnswered = true;
}

void AWebsocketGameServiceTransport::Shutdown() {
    _dispatch->Unregister(this);
    CloseConnection(false);
    _numConnectAttemptsInARow = 0;
    _allowReconnect = false;
    _reconnectWhenAnswered = false;
    _authToken.clear();

    // With the listener gone, no close event will complete these calls, so they are moved by hand.
    // All are taken out before the first callback runs, so a call made from a callback stays
    // queued for the next connection.
    _rpcsCompleted.PushAll(_rpcsWaitingForResponse.TakeAll());
    _rpcsCompleted.PushAll(_rpcsWaitingToSend.TakeAll());
    for (const Rpc& rpc : _rpcsCompleted.TakeAll()) {
        rpc->FailureCallback(NO_REPLY, nullptr);
    }
}

void AWebsocketGameServiceTransport::Call(const Message<Serverproto::RequestEnvelope>& requestEnvelope,
                                          Success success, Failure failure, uint32_t timeoutOverrideS) {
    if (!requestEnvelope) {
        LogError("Null request envelope");
        return;
    }
    // The counter is not reset by a shutdown or a reconnect, so a new call does not share an id
    // with one from an earlier connection.
    requestEnvelope->set_correlation_id(_correlationId++);
    _rpcsWaitingToSend.Push(std::make_unique<RpcHandle>(RpcHandle{.RequestProtoObject = requestEnvelope,
                                                                  .SuccessCallback = std::move(success),
                                                                  .FailureCallback = std::move(failure),
                                                                  .Timeout = CallTimeout(timeoutOverrideS)}));
}

void AWebsocketGameServiceTransport::CheckNetworkConnection() {
    if (_wsClient && Application::Reachability() == NetworkReachability::NotReachable) {
        _wsClient->Close();
    }
}

void AWebsocketGameServiceTransport::HandleDispatchAction(DServiceNetworkRetryAction) {
    _numConnectAttemptsInARow = 0;
    _allowReconnect = true;
}

void AWebsocketGameServiceTransport::OpenConnection(Serverproto::AuthType authType, std::string authToken) {
    // This silences the old socket, whose close event would have completed its waiting calls. So
    // each caller makes sure that none are waiting: Initialize shuts down first, the others check
    // the list.
    CloseConnection(true);
    _wsClient = std::make_unique<WebSocket>(BuildWebSocketConnectionString(authType, authToken));
    _authType = authType;
    _authToken = std::move(authToken);
    _wsClient->SetListener({
        .opened = [this] { HandleWebSocketOpen(); },
        .received = [this](FrameKind kind, std::string_view bytes) { HandleWebSocketMessage(kind, bytes); },
        .failed = [this](std::string_view message) { HandleWebSocketError(message); },
        .closed = [this](uint16_t closeCode, std::string_view) { HandleWebSocketClose(closeCode); },
    });
    _timedOut = false;
    _lastPingTime = NowTicks();
    _wsClient->ConnectAsync();
}

void AWebsocketGameServiceTransport::CloseConnection(bool forceClose) {
    // The member is null from here on, which tells TickUpdate that a callback has shut the
    // transport down.
    const std::unique_ptr<WebSocket> socket = std::move(_wsClient);
    if (!socket) {
        return;
    }
    socket->SetListener({});
    if (forceClose) {
        socket->Close();
    } else {
        socket->CloseAsync();
    }
}

void AWebsocketGameServiceTransport::TickUpdate() {
    if (!_wsClient) {
        return;
    }
    // Reading and clearing in one step loses no error raised meanwhile by the socket's thread.
    // Several errors between two ticks give one action.
    if (_hadError.exchange(false)) {
        _dispatch->Dispatch(DWsTransportErrorAction{});
    }
    if (_socketClosed.exchange(false)) {
        _dispatch->Dispatch(DWsTransportClosedAction{});
    }
    if (const auto push = _outOfBandMessages.TakeFirst()) {
        _gameServiceManager->ProcessDynamicMessages(**push);
    }
    DeliverCompletedRpc();
    // The callback just run may have called Shutdown, which leaves no socket to use below.
    if (!_wsClient) {
        return;
    }
    CheckForRpcTimeouts();
    // Nothing is sent meanwhile, so the list stays empty once it is.
    if (_reconnectWhenAnswered && _rpcsWaitingForResponse.IsEmpty()) {
        _reconnectWhenAnswered = false;
        OpenConnection(_authType, _authToken);
        return;
    }

    const WebSocket::State state = _wsClient->GetState();
    if (state == WebSocket::State::Open) {
        _numConnectAttemptsInARow = 0;
        _allowReconnect = true;
        if (_reconnectWhenAnswered) {
            return;
        }
        if (std::optional<Rpc> rpc = _rpcsWaitingToSend.TakeFirst()) {
            SendRpc(std::move(*rpc));
        }
    } else if (state == WebSocket::State::Closed) {
        TryReconnect();
    }
}

void AWebsocketGameServiceTransport::SendRpc(Rpc rpc) {
    // Serialized before the push, since `rpc` is null after it and the socket's thread may already
    // be completing the call.
    std::string frame = rpc->RequestProtoObject->SerializeAsString();
    rpc->TimeSent = Now();
    // Listed before the frame leaves, so that the quickest reply finds it.
    _rpcsWaitingForResponse.Push(std::move(rpc));
    _wsClient->SendAsync(std::move(frame));
}

void AWebsocketGameServiceTransport::DeliverCompletedRpc() {
    const Rpc rpc = _rpcsCompleted.TakeFirst().value_or(nullptr);
    if (!rpc) {
        return;
    }
    if (!rpc->ResponseProtoObject) {
        rpc->FailureCallback(NO_REPLY, nullptr);
        return;
    }
    // The refused token is forgotten, so a later Reconnect does not build its URL with it. The
    // success callback still runs: here success means that a reply came, whatever its code.
    if (rpc->ResponseProtoObject->response_code() == Serverproto::InvalidAuthToken) {
        _authType = Serverproto::INVALID;
        _authToken.clear();
    }
    rpc->SuccessCallback(rpc->ResponseProtoObject);
}

bool AWebsocketGameServiceTransport::HasRpcTimedOut() {
    // After a time-out the overdue calls stay listed until the socket closes, and `_timedOut`
    // keeps them from being reported again each tick. With a 10 s limit, a call sent at 100 s is
    // overdue just after 110 s.
    return !_timedOut && _rpcsWaitingForResponse.Any([this](const Rpc& rpc) {
        const bool isOverdue = TimeSince(rpc->TimeSent) > rpc->Timeout;
        if (isOverdue) {
            LogInfo("Timed out waiting on RPC response for {0}", rpc->RequestProtoObject->rpc_name());
        }
        return isOverdue;
    });
}

void AWebsocketGameServiceTransport::CheckForRpcTimeouts() {
    bool timedOut = HasRpcTimedOut();
    // The ping clock is held at the present while the socket is not open, so only open time
    // counts. A last ping at 230 s on an open socket times out just after 320 s.
    if (_wsClient->GetState() != WebSocket::State::Open) {
        _lastPingTime = NowTicks();
    } else if (TimeSince(TimeSpan::FromTicks(_lastPingTime)) > PING_TIMEOUT) {
        LogInfo("Ping timeout");
        timedOut = true;
    }
    if (timedOut) {
        _timedOut = true;
        _wsClient->CloseAsync();
    }
}

void AWebsocketGameServiceTransport::TryReconnect() {
    // Once the transport has given up, it waits for the player's retry: asking again on every closed frame
    // would stack a dialog a frame.
    if ((_lastConnectAttemptTime && TimeSince(*_lastConnectAttemptTime) <= RECONNECT_WAIT) ||
        !_allowReconnect) {
        return;
    }
    // Giving up needs a waiting request. After a drop, the first attempt raises the count to 1; if
    // the socket is still closed over 7 s later, a waiting request leads to giving up, while with
    // none the attempts go on.
    if (!_rpcsWaitingToSend.IsEmpty() && _numConnectAttemptsInARow >= NUM_RETRIES_BEFORE_DIALOG) {
        // First, since what follows may well start this transport again.
        _allowReconnect = false;
        GiveUpReconnecting();
        return;
    }
    ++_numConnectAttemptsInARow;
    _lastConnectAttemptTime = Now();
    _timedOut = false;
    _wsClient->ConnectAsync();
}

// The first two outcomes shut down before handing over, which fails every queued call. The last
// keeps the socket and the queue, so that DServiceNetworkRetryAction can allow new attempts and
// the requests still go out.
void AWebsocketGameServiceTransport::GiveUpReconnecting() {
    if (_reAuthOnRetry) {
        Shutdown();
        _gameStateMachine->EnterState(_roles->Initial);
    } else if (_lastCloseCode == CloseCode::PROTOCOL_ERROR) {
        Shutdown();
        _dispatch->Dispatch(DFatalAction{DFatalAction::ReasonType::InvalidAuthToken});
    } else {
        _dispatch->Dispatch(DServiceNetworkFailureAction{"rpc_timeout"});
    }
}

void AWebsocketGameServiceTransport::HandleWebSocketOpen() {
    LogInfo("socket open");
    _lastPingTime = NowTicks();
}

void AWebsocketGameServiceTransport::HandleWebSocketMessage(FrameKind kind, std::string_view bytes) {
    switch (kind) {
        case FrameKind::Binary:
            HandleEnvelope(bytes);
            break;
        case FrameKind::Text:
            LogError("unexpected data on websocket connection");
            break;
        case FrameKind::Ping:
            // Of the frames, only a ping pushes the ping time-out back; replies do not.
            _lastPingTime = NowTicks();
            break;
    }
}

void AWebsocketGameServiceTransport::HandleEnvelope(std::string_view bytes) {
    const auto envelope = ParseMessage<Serverproto::ResponseEnvelope>(bytes);
    // An unreadable frame yields no correlation id, so the call it may have answered goes on
    // waiting until its time-out or a close.
    if (!envelope) {
        LogError("A frame of {0} bytes is no valid ResponseEnvelope", bytes.size());
        LogError("unrecognized binary data on websocket connection");
        _hadError = true;
        return;
    }
    if (envelope->out_of_band()) {
        _outOfBandMessages.Push(envelope);
        return;
    }

    // Matching by id lets replies come in another order than their requests: with 4, 5 and 6
    // waiting, a reply to 5 takes out just that call.
    std::optional<Rpc> rpc = _rpcsWaitingForResponse.TakeFirst([&](const Rpc& waiting) {
        return waiting->RequestProtoObject->correlation_id() == envelope->correlation_id();
    });
    if (!rpc) {
        LogError("no rpc correlation found");
        _hadError = true;
        return;
    }
    if (envelope->response_code() != Serverproto::OK) {
        _hadError = true;
    }
    (*rpc)->ResponseProtoObject = envelope;
    _rpcsCompleted.Push(std::move(*rpc));
}

void AWebsocketGameServiceTransport::HandleWebSocketError(std::string_view message) {
    LogInfo("socket error: {0}", message);
    _hadError = true;
}

void AWebsocketGameServiceTransport::HandleWebSocketClose(uint16_t closeCode) {
    LogInfo("socket close");
    // These calls have no response object, which DeliverCompletedRpc reads as NO_REPLY.
    _rpcsCompleted.PushAll(_rpcsWaitingForResponse.TakeAll());
    _lastCloseCode = closeCode;
    _socketClosed = true;
}

}  // namespace Tessark
