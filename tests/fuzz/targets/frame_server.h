#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/loopback_server.h"
#include "fuzz/targets/input_frames.h"

namespace Taviolo::Fuzz {

/// The start reply of a ranked battle that the local battle server once sent, with its bootstrap.
inline constexpr const char* RANKED_BATTLE_START =
    TAVIOLO_SOURCE_DIR "/tests/fuzz/data/ranked_battle_start.bin";

/// One frame of the battle socket.
struct SocketFrame {
    FrameKind Kind;
    std::string Bytes;
};

/// The frames of an input: the low bit of a frame's kind marks a control text.
inline std::vector<SocketFrame> BattleFramesOf(std::string_view input) {
    std::vector<SocketFrame> frames;
    for (InputFrame& frame : ReadFrames(input)) {
        frames.push_back(
            {(frame.Kind & 1) != 0 ? FrameKind::Text : FrameKind::Binary, std::move(frame.Bytes)});
    }
    return frames;
}

/// A battle server on the loopback that sends frames to the battle that is connected, as the battle server
/// sends a battle's results: those of an input at once, or, while no battle is connected, once the next one
/// says that it is ready.
class FrameServer {
public:
    FrameServer()
        : _server({.admits = [](std::string_view) { return true; },
                   .received = [this](const LoopbackServer::Socket& socket, FrameKind kind,
                                      std::string_view bytes) { Received(socket, kind, bytes); },
                   .closed = [this](const LoopbackServer::Socket& socket) { Closed(socket); }}) {}

    uint16_t Port() const { return _server.Port(); }
    /// "127.0.0.1:PORT", as a start reply names its battle server.
    std::string Address() const { return "127.0.0.1:" + std::to_string(Port()); }

    /// False when no battle is connected.
    bool SendNow(const std::vector<SocketFrame>& frames) {
        const std::lock_guard lock(_mutex);
        if (!_client) {
            return false;
        }
        for (const SocketFrame& frame : frames) {
            _client->Send(frame.Bytes, frame.Kind);
        }
        return true;
    }

    void SendWhenReady(std::vector<SocketFrame> frames) {
        const std::lock_guard lock(_mutex);
        _frames = std::move(frames);
        _hasSent = false;
    }

    bool HasSent() const { return _hasSent; }

private:
    /// The start of a control text of the client that is ready for results.
    static constexpr std::string_view CLIENT_READY = "rc:1";

    void Received(const LoopbackServer::Socket& socket, FrameKind kind, std::string_view bytes) {
        if (kind != FrameKind::Text || !bytes.starts_with(CLIENT_READY)) {
            return;
        }
        const std::lock_guard lock(_mutex);
        _client = socket;
        for (const SocketFrame& frame : _frames) {
            socket->Send(frame.Bytes, frame.Kind);
        }
        _hasSent = true;
    }

    void Closed(const LoopbackServer::Socket& socket) {
        const std::lock_guard lock(_mutex);
        if (_client == socket) {
            _client = nullptr;
        }
    }

    std::mutex _mutex;
    LoopbackServer::Socket _client;
    std::vector<SocketFrame> _frames;
    std::atomic<bool> _hasSent = false;
    LoopbackServer _server;
};

}  // namespace Taviolo::Fuzz
