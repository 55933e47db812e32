#include "battle/services/remote_battle_websocket.h"

#include "engine/core/clock.h"
#include "engine/core/encoding.h"
#include "engine/net/origin.h"
#include "engine/scene/main_thread.h"

namespace Taviolo::BattleLib {

namespace {

// The silence is measured in the time that has passed, which a date set on the device, or set right by it,
// does not change: measured on the date, such a change would end the battle as if the server had gone.
int64_t NowMs() {
    return static_cast<int64_t>(Clock::Elapsed().TotalMilliseconds());
}

}  // namespace

RemoteBattleWebsocket::RemoteBattleWebsocket(uint8_t playerId, Message<BattleBootstrap> bootstrap,
                                             std::string bootstrapBytes, std::string serverAddress,
                                             std::string battleId, std::string playerToken)
    : RemoteBattle(playerId, std::move(bootstrapBytes), std::move(battleId)),
      _url(SocketUrl(serverAddress, BattleId(), playerToken)) {
    _battleData = std::move(bootstrap);
}

std::string RemoteBattleWebsocket::SocketUrl(std::string_view serverAddress, std::string_view battleId,
                                             std::string_view playerToken) {
    // The token goes to another host only over TLS, whatever port the server is given; this device's own
    // server, as in a test, keeps its plain socket.
    const std::string_view host = serverAddress.starts_with('[')
                                      ? serverAddress.substr(1, serverAddress.find(']') - 1)
                                      : serverAddress.substr(0, serverAddress.rfind(':'));
    return Format("{0}://{1}/?battle_id={2}&player_token={3}", IsLoopbackHost(host) ? "ws" : "wss",
                  serverAddress, Encoding::PercentEncode(battleId), Encoding::PercentEncode(playerToken));
}

void RemoteBattleWebsocket::InternalInit(Finished finished) {
    if (_wsClient || !ReadBattleData()) {
        finished(false);
        return;
    }
    _attemptEnded = std::make_unique<Action>(Weak{this}, [this, finished] {
        if (!IsShutdown()) {
            finished(IsConnectionOkay());
        }
    });
    _lastPingTimeMs = NowMs();
    _wsClient = std::make_unique<WebSocket>(_url);
    _wsClient->SetListener({.opened = std::bind_front(&RemoteBattleWebsocket::OnOpened, this),
                            .received = std::bind_front(&RemoteBattleWebsocket::OnReceived, this),
                            .failed = std::bind_front(&RemoteBattleWebsocket::OnFailed, this),
                            .closed = std::bind_front(&RemoteBattleWebsocket::OnClosed, this)});
    _wsClient->ConnectAsync();
}

void RemoteBattleWebsocket::Update() {
    RemoteBattle::Update();
    if (!_wsClient || _wsClient->GetState() != WebSocket::State::Open || !IsConnectionOkay()) {
        return;
    }
    const int64_t nowMs = NowMs();
    const TimeSpan silence = TimeSpan::FromMilliseconds(static_cast<double>(nowMs - _lastPingTimeMs));
    if (silence > PING_TIMEOUT) {
        LogInfo("Ping timeout");
        ReportFailure();
        return;
    }
    // A server that pings but never answers would hold the player for good: under the loading cover, with a
    // cast that never lands, or after a forfeit that never ends the battle.
    if (!IsOwedAnAnswer()) {
        _owedSinceMs.reset();
        return;
    }
    const TimeSpan owed =
        TimeSpan::FromMilliseconds(static_cast<double>(nowMs - _owedSinceMs.value_or(nowMs)));
    _owedSinceMs = _owedSinceMs.value_or(nowMs);
    if (owed > ANSWER_TIMEOUT) {
        LogInfo("No answer from the battle server for {0} s", static_cast<int>(owed.TotalSeconds()));
        ReportFailure();
    }
}

void RemoteBattleWebsocket::Disconnect() {
    if (_wsClient) {
        _wsClient->SetListener({});
        _wsClient->Close();
        _wsClient.reset();
        _attemptEnded.reset();
    }
}

void RemoteBattleWebsocket::Send(std::string bytes, FrameKind kind) {
    if (_wsClient && IsConnectionOkay()) {
        _wsClient->SendAsync(std::move(bytes), kind);
    }
}

void RemoteBattleWebsocket::OnOpened() {
    _lastPingTimeMs = NowMs();
    EndAttempt();
}

void RemoteBattleWebsocket::OnReceived(FrameKind kind, std::string_view bytes) {
    switch (kind) {
        case FrameKind::Binary:
            _incomingMessageQueue.Push(std::string(bytes));
            break;
        case FrameKind::Text:
            _incomingControlMessages.Push(std::string(bytes));
            break;
        case FrameKind::Ping:
            _lastPingTimeMs = NowMs();
    }
}

void RemoteBattleWebsocket::OnFailed(std::string_view message) {
    LogError("Network error: {0}", message);
    ReportFailure();
}

void RemoteBattleWebsocket::OnClosed(uint16_t closeCode, std::string_view reason) {
    LogInfo("Network closed: [{0}] {1}", closeCode, reason);
    ReportFailure();
    EndAttempt();
}

void RemoteBattleWebsocket::EndAttempt() {
    if (_attemptEnded) {
        MainThread::Post([ended = std::move(_attemptEnded)] { (*ended)(); });
    }
}

}  // namespace Taviolo::BattleLib
