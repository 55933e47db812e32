#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/http_messages.h"
#include "engine/net/web_socket_frame.h"

namespace Engine {

/// The server's end of one WebSocket. Any thread may use it while its server exists; once it has closed,
/// nothing happens.
class ServerSocket {
public:
    virtual ~ServerSocket() = default;

    virtual void Send(std::string bytes, FrameKind kind = FrameKind::Binary) = 0;
    virtual void Close(uint16_t closeCode = CloseCode::NORMAL) = 0;
    /// Ends the connection with no close frame, as a lost network does.
    virtual void Drop() = 0;
};

/// A small HTTP and WebSocket server on a free loopback port, for stand-ins and tests. The handlers run on
/// its own thread, one at a time.
///
///     LoopbackServer server({.request = [](const HttpRequest& request, LoopbackServer::Respond respond) {
///         respond({.Status = HttpStatus::OK, .Body = "hello"});
///     }});
class LoopbackServer {
public:
    /// To be called once, now or later, on any thread, while the server exists. A status of 0 drops the
    /// connection instead.
    using Respond = std::function<void(HttpResponse response)>;
    using Socket = std::shared_ptr<ServerSocket>;

    /// Any may be empty.
    struct Handlers {
        std::function<void(const HttpRequest& request, Respond respond)> request;
        /// Whether a WebSocket may open at this path and query. One that may not gets the status 401.
        std::function<bool(std::string_view target)> admits;
        std::function<void(const Socket& socket, std::string_view target)> opened;
        std::function<void(const Socket& socket, FrameKind kind, std::string_view bytes)> received;
        std::function<void(const Socket& socket)> closed;
    };

    explicit LoopbackServer(Handlers handlers);
    /// Drops every connection. No handler runs afterwards.
    ~LoopbackServer();

    /// While offline, every new connection is cut at once.
    void SetOffline(bool isOffline);

    /// HTTP connections that the server still holds, WebSockets aside: each goes a little after its client
    /// has seen the whole response.
    int OpenRequests() const;

    uint16_t Port() const;
    /// "http://127.0.0.1:PORT"
    std::string Url() const;

private:
    class Listener;
    std::unique_ptr<Listener> _listener;
};

}  // namespace Engine
