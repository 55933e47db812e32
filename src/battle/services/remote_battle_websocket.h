#pragma once

#include <memory>

#include "battle/services/remote_battle.h"
#include "engine/net/web_socket.h"
#include "framework/rpc/locked_queue.h"

namespace Taviolo::BattleLib {

/// A remote battle over a WebSocket of its own.
class RemoteBattleWebsocket final : public RemoteBattle {
public:
    static constexpr TimeSpan PING_TIMEOUT = TimeSpan::FromSeconds(45);
    /// The longest the server may owe an answer, though it pings: past it, it has lost the battle's thread.
    static constexpr TimeSpan ANSWER_TIMEOUT = PING_TIMEOUT;

    /// `serverAddress` is a host and a port. A null `bootstrap` is parsed from the bytes.
    RemoteBattleWebsocket(uint8_t playerId, Message<BattleBootstrap> bootstrap, std::string bootstrapBytes,
                          std::string serverAddress, std::string battleId, std::string playerToken);

    static std::string SocketUrl(std::string_view serverAddress, std::string_view battleId,
                                 std::string_view playerToken);

    void Update() override;

private:
    void InternalInit(Finished finished) override;
    void Disconnect() override;
    void SendControlText(std::string text) override { Send(std::move(text), FrameKind::Text); }
    void SendMessage(std::string bytes) override { Send(std::move(bytes), FrameKind::Binary); }
    std::optional<std::string> GetNextControlMessage() override {
        return _incomingControlMessages.TakeFirst();
    }
    std::optional<std::string> GetNextMessage() override { return _incomingMessageQueue.TakeFirst(); }
    void Send(std::string bytes, FrameKind kind);

    // These run on the socket's thread.
    void OnOpened();
    void OnReceived(FrameKind kind, std::string_view bytes);
    void OnFailed(std::string_view message);
    void OnClosed(uint16_t closeCode, std::string_view reason);
    void EndAttempt();

    const std::string _url;
    LockedQueue<std::string> _incomingControlMessages;
    LockedQueue<std::string> _incomingMessageQueue;
    std::atomic<int64_t> _lastPingTimeMs = 0;
    /// Since when the server has owed an answer; none while it owes none. Main thread only.
    std::optional<int64_t> _owedSinceMs;
    /// Moved back to the main thread when the attempt to connect has ended.
    std::unique_ptr<Action> _attemptEnded;
    /// Last, so that its thread stops first.
    std::unique_ptr<WebSocket> _wsClient;
};

}  // namespace Taviolo::BattleLib
