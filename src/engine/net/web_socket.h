#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/web_socket_frame.h"

namespace Engine {

/// A WebSocket client for "ws" and "wss" URLs, with a thread of its own. It verifies TLS peers, goes to any
/// host but this device's own over TLS, whatever the scheme says, and answers pings. Once closed it can
/// connect again. Destroying it closes it unreported.
class WebSocket {
public:
    enum class State { Connecting, Open, Closing, Closed };

    /// All of these run on the socket's thread, and any may be empty. Every attempt to connect ends in
    /// exactly one `closed`.
    struct Listener {
        std::function<void()> opened;
        std::function<void(FrameKind kind, std::string_view bytes)> received;
        std::function<void(std::string_view message)> failed;
        /// `reason` is the peer's, and empty when it gave none.
        std::function<void(uint16_t closeCode, std::string_view reason)> closed;
    };

    explicit WebSocket(std::string url);
    ~WebSocket();

    /// Once this returns, the previous listener is not running and never runs again.
    void SetListener(Listener listener);
    /// Trusts this PEM certificate besides the system's. Call it before connecting.
    void TrustCertificate(std::string pem);

    State GetState() const;

    /// Does nothing unless the socket is closed. An attempt that has not opened within 20 s on the clock
    /// fails, however slowly its peer answers.
    void ConnectAsync();
    void CloseAsync(uint16_t closeCode = CloseCode::NORMAL);
    /// Returns once the socket is closed, waiting only briefly for the peer. Not for use in the listener.
    void Close(uint16_t closeCode = CloseCode::NORMAL);

    /// Frames leave in order. One sent while the socket is not open is dropped.
    void SendAsync(std::string bytes, FrameKind kind = FrameKind::Binary);

    /// While one exists, every socket's lookup of its host stands still, as on a network that leaves it
    /// unanswered; the lookups go on when it goes. For tests of that network.
    class StalledLookups {
    public:
        StalledLookups();
        ~StalledLookups();
        StalledLookups(const StalledLookups&) = delete;
        StalledLookups& operator=(const StalledLookups&) = delete;
    };

private:
    class Client;
    std::unique_ptr<Client> _client;
};

}  // namespace Engine
