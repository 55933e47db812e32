#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/di/inject.h"
#include "engine/net/web_socket.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/rpc/locked_queue.h"
#include "framework/rpc/service_actions.h"

namespace Tessark {

class DispatchSystem;
class GameStateMachine;
class GameStateRoles;
class IServiceManager;

/// Carries envelopes over one long-lived WebSocket. Each frame it delivers at most one push and one reply,
/// and sends at most one request. A call that times out drops the whole connection; the transport then
/// reconnects, and asks the player when that does not help.
class AWebsocketGameServiceTransport : public Object,
                                       public IGameServiceTransport,
                                       public Handles<DServiceNetworkRetryAction>,
                                       public Loggable<LogCategory::Service> {
public:
    static constexpr TimeSpan RECONNECT_WAIT = TimeSpan::FromSeconds(7);
    static constexpr TimeSpan PING_TIMEOUT = TimeSpan::FromSeconds(90);
    static constexpr int NUM_RETRIES_BEFORE_DIALOG = 1;

    const std::string& AuthToken() const override { return _authToken; }
    Serverproto::AuthType AuthType() const override { return _authType; }

    /// Reports success at once, without waiting for the socket to open.
    void Initialize(Serverproto::AuthType authType, const std::string& authToken, const std::string& timezone,
                    Callback<void(bool success)> completed) override;
    /// Once the replies on their way have come, or the socket has closed.
    void Reconnect() override;
    void Shutdown() override;
    void TickUpdate() override;
    void Call(const Message<Serverproto::RequestEnvelope>& requestEnvelope, Success success, Failure failure,
              uint32_t timeoutOverrideS) override;
    void CheckNetworkConnection() override;

    /// Makes a failed reconnect lead to a fresh login instead of the dialog.
    void SetReAuthOnRetry(bool reAuthOnRetry) { _reAuthOnRetry = reAuthOnRetry; }

    void HandleDispatchAction(DServiceNetworkRetryAction action) override;

protected:
    /// The whole URL, query included.
    virtual std::string BuildWebSocketConnectionString(Serverproto::AuthType authType,
                                                       const std::string& authToken) = 0;

private:
    struct RpcHandle {
        Message<Serverproto::RequestEnvelope> RequestProtoObject;
        Success SuccessCallback;
        Failure FailureCallback;
        /// The time since the app started, as for every wait of the transport.
        TimeSpan TimeSent;
        TimeSpan Timeout;
        Message<Serverproto::ResponseEnvelope> ResponseProtoObject;
    };

    // By pointer, so that the socket's thread never touches the callbacks.
    using Rpc = std::unique_ptr<RpcHandle>;

    void OpenConnection(Serverproto::AuthType authType, std::string authToken);
    void CloseConnection(bool forceClose);
    void SendRpc(Rpc rpc);
    void DeliverCompletedRpc();
    bool HasRpcTimedOut();
    void CheckForRpcTimeouts();
    void TryReconnect();
    void GiveUpReconnecting();

    // On the socket's thread.
    void HandleWebSocketOpen();
    void HandleWebSocketMessage(FrameKind kind, std::string_view bytes);
    void HandleEnvelope(std::string_view bytes);
    void HandleWebSocketError(std::string_view message);
    void HandleWebSocketClose(uint16_t closeCode);

    Inject<DispatchSystem> _dispatch{this};
    Inject<IServiceManager> _gameServiceManager{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<GameStateRoles> _roles{this};

    Serverproto::AuthType _authType = Serverproto::INVALID;
    std::string _authToken;
    uint64_t _correlationId = 0;
    /// None before the first attempt.
    std::optional<TimeSpan> _lastConnectAttemptTime;
    int _numConnectAttemptsInARow = 0;
    bool _allowReconnect = true;
    bool _timedOut = false;
    bool _reAuthOnRetry = false;
    /// A reconnect waits for the replies on their way.
    bool _reconnectWhenAnswered = false;

    LockedQueue<Rpc> _rpcsWaitingToSend;
    LockedQueue<Rpc> _rpcsWaitingForResponse;
    LockedQueue<Rpc> _rpcsCompleted;
    LockedQueue<Message<Serverproto::ResponseEnvelope>> _outOfBandMessages;

    /// The ticks of the time since the app started.
    std::atomic<int64_t> _lastPingTime = 0;
    std::atomic<uint16_t> _lastCloseCode = CloseCode::NORMAL;
    std::atomic<bool> _hadError = false;
    std::atomic<bool> _socketClosed = false;

    // Last, so that its thread has stopped before the rest goes.
    std::unique_ptr<WebSocket> _wsClient;
};

}  // namespace Tessark
