#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/stepped_clock.h"
#include "engine/di/container.h"
#include "engine/net/loopback_server.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/rpc/service_manager.h"
#include "framework/rpc/websocket_game_service_transport.h"
#include "framework/states/game_state_actions.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/input_frames.h"
#include "fuzz/targets/quiet_log.h"

namespace Taviolo::Fuzz {

namespace {

using Serverproto::RequestEnvelope;
using Serverproto::ResponseEnvelope;

/// The calls that each input answers, besides the last one, which the server answers after the input's
/// frames: once that has come, so has all that the input sent before it.
constexpr size_t CALLS = 2;
constexpr std::string_view LAST_CALL = "last_call";
/// A correlation that no call has.
constexpr uint64_t NO_CALL = std::numeric_limits<uint64_t>::max();
/// Real time for one input, inside the fuzzer's time-out: a call that has not ended by then never will.
constexpr std::chrono::seconds PATIENCE{8};
/// Real time that a frame waits for the connection to come to rest.
constexpr std::chrono::milliseconds WAIT_FOR_REST{500};
/// What the server may close the socket with: the codes of the protocol, and two of a server's own.
constexpr std::array<uint16_t, 8> CLOSE_CODES = {
    CloseCode::NORMAL, CloseCode::GOING_AWAY, CloseCode::PROTOCOL_ERROR, 1003, 1008, 1011, 4000, 4401};

/// How the server sends a frame of the input; any other kind is a binary frame. What closes the socket, as a
/// text that is no UTF-8 does, makes the next input connect again, so it is rare.
enum class SentAs : uint8_t { Binary, Text, Close, Drop };

SentAs SentAsOf(uint8_t kind) {
    return kind <= static_cast<uint8_t>(SentAs::Drop) ? static_cast<SentAs>(kind) : SentAs::Binary;
}

/// The game's socket transport, on the loopback server.
class LoopbackSocketTransport final : public AWebsocketGameServiceTransport {
public:
    uint16_t Port = 0;

    std::string BuildWebSocketConnectionString(Serverproto::AuthType, const std::string&) override {
        return "ws://127.0.0.1:" + std::to_string(Port) + "/socket";
    }
};

/// What the transport reports: the pushes that it hands on, in order, and whether its socket closed.
class TransportReports final : public Object,
                               public IServiceManager,
                               public Handles<DWsTransportClosedAction> {
public:
    std::vector<std::string> Pushes;
    bool HasClosed = false;

    void ProcessDynamicMessages(const ResponseEnvelope& envelope) override {
        Pushes.push_back(envelope.SerializeAsString());
    }
    void QueueRpc(SerialRpc, bool) override {}
    void HandleDispatchAction(DWsTransportClosedAction) override { HasClosed = true; }
};

/// What one input's frames came to, as the server sent them.
struct Sending {
    /// The first reply sent to each of the calls, as it was sent.
    std::array<std::optional<std::string>, CALLS> Replies;
    std::vector<std::string> Pushes;
    bool HasClosed = false;
    bool HasDropped = false;
};

/// A game server on the loopback that answers the last call of an input with the input's frames, then
/// answers as a quiet server would each call that they left unanswered, then the last call itself. A reply
/// that parses is sent to the call that its correlation chooses among the input's, or to none; other bytes
/// go as they are.
class FrameServer {
public:
    FrameServer()
        : _server({.admits = [](std::string_view) { return true; },
                   .received = [this](const LoopbackServer::Socket& socket, FrameKind kind,
                                      std::string_view bytes) { Received(socket, kind, bytes); }}) {}

    uint16_t Port() const { return _server.Port(); }

    void Expect(std::vector<InputFrame> frames, uint64_t firstCorrelation) {
        const std::lock_guard lock(_mutex);
        _frames = std::move(frames);
        _firstCorrelation = firstCorrelation;
        _sending = {};
        _hasSent = false;
    }

    bool HasSent() const { return _hasSent; }
    Sending Sent() {
        const std::lock_guard lock(_mutex);
        return _sending;
    }

private:
    void Received(const LoopbackServer::Socket& socket, FrameKind kind, std::string_view bytes) {
        const Message<RequestEnvelope> request = ParseMessage<RequestEnvelope>(bytes);
        if (kind != FrameKind::Binary || !request || request->rpc_name() != LAST_CALL) {
            return;
        }
        const std::lock_guard lock(_mutex);
        for (const InputFrame& frame : _frames) {
            if (!Send(*socket, frame)) {
                break;
            }
        }
        if (!_sending.HasClosed) {
            for (size_t call = 0; call < CALLS; ++call) {
                if (!_sending.Replies[call]) {
                    ResponseEnvelope quiet;
                    quiet.set_correlation_id(_firstCorrelation + call);
                    _sending.Replies[call] = quiet.SerializeAsString();
                    socket->Send(*_sending.Replies[call]);
                }
            }
            ResponseEnvelope last;
            last.set_correlation_id(request->correlation_id());
            socket->Send(last.SerializeAsString());
        }
        _hasSent = true;
    }

    /// False once the socket is closed.
    bool Send(ServerSocket& socket, const InputFrame& frame) {
        switch (SentAsOf(frame.Kind)) {
            case SentAs::Text:
                socket.Send(frame.Bytes, FrameKind::Text);
                return true;
            case SentAs::Close:
                socket.Close(CLOSE_CODES[(frame.Bytes.empty() ? 0 : static_cast<uint8_t>(frame.Bytes[0])) %
                                         CLOSE_CODES.size()]);
                _sending.HasClosed = true;
                return false;
            case SentAs::Drop:
                socket.Drop();
                _sending.HasClosed = true;
                _sending.HasDropped = true;
                return false;
            default:
                socket.Send(Translated(frame.Bytes));
                return true;
        }
    }

    std::string Translated(const std::string& bytes) {
        const Message<ResponseEnvelope> envelope = ParseMessage<ResponseEnvelope>(bytes);
        if (!envelope) {
            return bytes;
        }
        if (envelope->out_of_band()) {
            std::string push = envelope->SerializeAsString();
            _sending.Pushes.push_back(push);
            return push;
        }
        const uint64_t call = envelope->correlation_id() % (CALLS + 1);
        envelope->set_correlation_id(call < CALLS ? _firstCorrelation + call : NO_CALL);
        std::string reply = envelope->SerializeAsString();
        if (call < CALLS && !_sending.Replies[call]) {
            _sending.Replies[call] = reply;
        }
        return reply;
    }

    std::mutex _mutex;
    std::vector<InputFrame> _frames;
    uint64_t _firstCorrelation = 0;
    Sending _sending;
    std::atomic<bool> _hasSent = false;
    LoopbackServer _server;
};

/// One call, and how it ended.
class Caller final : public Object {
public:
    Message<RequestEnvelope> Request = NewMessage<RequestEnvelope>();
    int Ends = 0;
    Message<ResponseEnvelope> Reply;

    void Make(IGameServiceTransport& transport, std::string_view name) {
        Request->set_rpc_name(std::string(name));
        transport.Call(Request, {this, [this](const Message<ResponseEnvelope>& reply) { Ended(reply); }},
                       {this, [this](int64_t, const Message<ResponseEnvelope>&) { Ended(nullptr); }}, 0);
    }

private:
    void Ended(const Message<ResponseEnvelope>& reply) {
        ++Ends;
        Reply = reply;
        if (Ends > 1 || (reply && reply->correlation_id() != Request->correlation_id())) {
            __builtin_trap();  // a call that ended twice, or with another call's reply
        }
    }
};

/// The transport on its server, connected, for input after input.
class SocketSession {
public:
    SocketSession() {
        _scope->Bind<DispatchSystem>();
        _scope->Bind<TransportReports>().AlsoAs<IServiceManager>();
        _transport = _scope->Instantiate<LoopbackSocketTransport>();
        _transport->Port = _server.Port();
        _reports = _scope->Resolve<TransportReports>();
        _scope->Resolve<DispatchSystem>()->Register(_reports.Get());
    }
    ~SocketSession() {
        _transport->Shutdown();
        _scope->Dispose();
    }
    SocketSession(const SocketSession&) = delete;
    SocketSession& operator=(const SocketSession&) = delete;

    void Play(std::vector<InputFrame> frames) {
        const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
        const auto hasTime = [deadline] { return std::chrono::steady_clock::now() < deadline; };
        if (!_isConnected) {
            // As a start or a login does: a socket that the server closed reconnects only after a wait.
            _transport->Initialize(Serverproto::ANON_ANDROID, "token", "UTC", {Unowned, [](bool) {}});
            _isConnected = true;
        }
        std::vector<Ref<Caller>> calls;
        for (size_t call = 0; call <= CALLS; ++call) {
            calls.push_back(New<Caller>());
            calls.back()->Make(*_transport, call < CALLS ? "call" : LAST_CALL);
        }
        _server.Expect(std::move(frames), calls.front()->Request->correlation_id());
        _reports->Pushes.clear();
        _reports->HasClosed = false;
        // A call that fails was cut off by a close, which the transport reports on a frame after.
        const auto isOver = [&] {
            const bool hasEnded =
                std::ranges::all_of(calls, [](const Ref<Caller>& call) { return call->Ends > 0; });
            const bool hasFailed =
                std::ranges::any_of(calls, [](const Ref<Caller>& call) { return !call->Reply; });
            return hasEnded && (_reports->HasClosed ||
                                (!hasFailed && _reports->Pushes.size() >= _server.Sent().Pushes.size()));
        };
        while (!isOver() && hasTime()) {
            _transport->TickUpdate();
            // Each frame then sees all that has come by then, which makes a run repeatable.
            (void)_clock.WaitUntilIdle(WAIT_FOR_REST);
        }
        // The pushes that came before a close are still handed on, one a frame.
        for (size_t push = 0; push < _server.Sent().Pushes.size() && _reports->HasClosed; ++push) {
            _transport->TickUpdate();
        }
        Check(calls);
    }

private:
    void Check(const std::vector<Ref<Caller>>& calls) {
        const Sending sent = _server.Sent();
        // The server may close the socket, and so may the transport, as for a text that is no UTF-8.
        const bool hasClosed = sent.HasClosed || _reports->HasClosed;
        if (hasClosed || !_server.HasSent()) {
            // The calls that the close cut off fail, and the next input opens a new socket. The last call may
            // also never have reached the server on a loaded machine; then there is nothing to judge, and
            // nothing may wait into the next input.
            _isConnected = false;
            _transport->Shutdown();
        }
        if (!_server.HasSent()) {
            return;
        }
        for (const Ref<Caller>& call : calls) {
            if (call->Ends != 1) {
                __builtin_trap();  // a call that never ended
            }
        }
        for (size_t call = 0; call < CALLS; ++call) {
            const Message<ResponseEnvelope>& reply = calls[call]->Reply;
            if (reply ? reply->SerializeAsString() != sent.Replies[call] : !hasClosed) {
                __builtin_trap();  // a call answered by another reply than the first that it was sent, or by
                                   // none
            }
        }
        const std::vector<std::string>& told = _reports->Pushes;
        if (hasClosed ? told.size() > sent.Pushes.size() ||
                            !std::equal(told.begin(), told.end(), sent.Pushes.begin())
                      : told != sent.Pushes) {
            __builtin_trap();  // a push lost, told twice or out of order
        }
    }

    /// Outlives the server and the transport, whose connection it waits for.
    SteppedClock _clock;
    /// Outlives the transport, which connects to it.
    FrameServer _server;
    Ref<Container> _scope = New<Container>();
    Ref<LoopbackSocketTransport> _transport;
    Ref<TransportReports> _reports;
    bool _isConnected = false;
};

}  // namespace

// The frames that the game server sends the game's own socket transport, on the loopback: binary envelopes
// (replies, which the transport matches to the calls that wait by their correlation, and pushes, which it
// queues and hands on one a frame), texts, and a close or a cut connection. A frame's kind says which: 1
// a text, 2 a close, 3 a cut, and any other a binary frame; the first byte of a close chooses its code. Each
// call ends once, with the first reply that bears its correlation, and each push is handed on once, in order.
// Time stands still, so that no call times out. The fuzzer keeps one connection for all its inputs, as long
// as they leave it open; the tests open one for each.
void SocketTransport(std::string_view input) {
    const QuietLog quiet(LogCategory::Service);
#ifdef TAVIOLO_FUZZING
    // Never destroyed: at the program's exit the engine's own statics, which the socket uses, go first.
    static SocketSession& s_session = *new SocketSession;
    s_session.Play(ReadFrames(input));
#else
    SocketSession session;
    session.Play(ReadFrames(input));
#endif
}

}  // namespace Taviolo::Fuzz
